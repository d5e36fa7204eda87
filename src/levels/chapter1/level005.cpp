#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The porch. Under the mat a chalk path wanders over a drawing of the keypad.
void porch(Room& room) {
  constexpr View door{1};
  const Flag matRolledUp, solved;

  room.extra("mat", {tapOnce("mc1", matRolledUp)});
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = matRolledUp,
          .tail = {set(solved), retire(door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
