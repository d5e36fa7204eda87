#include "puzzles/press_sequence.hpp"
#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr size_t plateCells = 30;
constexpr int cellLit = 2;

}  // namespace

// The hall of pillars. The plan on the plinth shows the hall's thirty pillars and the path of a procession
// that winds round six of them. The plate beside the door has a bronze top for each pillar, and pressing the
// six in the procession's order opens the door. A top stays lit once pressed, and a slip is kept until the
// plate is shown again.
void hallOfPillars(Room& room) {
  constexpr View door{1}, plan{2};
  const Flag planSeen, solved;

  room.view(plan).open(set(planSeen));
  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(pressSequence({
          .buttons = plateCells,
          .answer = room.numbers("order"),
          .gates = planSeen,
          .feedback = show(cellLit),
          .tail = {set(solved), retire(plan, door), lock(), after(300ms, {releaseView(), openDoor()})},
      }));
}

}  // namespace latchkey
