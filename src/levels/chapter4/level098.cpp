#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The lamp room. The lamplighter's round hangs on the wall: a plan of the crown's ten lamps, and his taper's
// path through them from the lamp his hand points at, every third lamp on. The crown lights each lamp once;
// lit in the order of the round, it lets the door key down. The lamplighter's ladder leans across the door
// until it is set aside.
void lampCrownRoom(Room& room) {
  constexpr View roundPlan{1}, crown{2}, door{3};
  const Flag roundRead, crownLit, ladderAside;

  room.view(roundPlan).open(set(roundRead));

  // A lamp flares at its press and burns on 200 ms later. The delay belongs to the visit, and leaves alone a
  // lamp that has gone with its stage.
  const Step lightOnce = {staysPressed(), after(200ms, show(3))};
  room.view(crown).changedWhen(crownLit).stages(
      keyBehindLock({.view = crown, .clue = roundPlan, .open = crownLit, .openFrame = 3}, [&](Step opens) {
        return pressSequence({
            .buttons = 10,
            .answer = room.numbers("round"),
            .gates = roundRead,
            .feedback = lightOnce,
            .tail = opens,
        });
      }));

  room.lockedView(door).closed(unlockByTap(door, ladderAside)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
