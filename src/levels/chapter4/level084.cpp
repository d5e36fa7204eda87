#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The lens grinder's. The stroke card pinned by the bench draws the polishing stroke on the lap's grid: a
// square spiral out from the start ring, 28 steps long. The lathe's four levers each drive the lap one step
// up, right, down or left; the whole stroke, once the card has been read, lifts the lap's centre plate off
// the door key. A leather curtain hangs across the door until it is drawn aside.
void lensGrinders(Room& room) {
  constexpr View strokeCard{1}, lathe{2}, door{3};
  const Flag cardRead, plateLifted, curtainDrawn;

  room.view(strokeCard).open(set(cardRead));

  room.view(lathe).stages(keyBehindLock(
      {.view = lathe, .clue = strokeCard, .open = plateLifted, .openFrame = 3}, [&](Step opens) {
        return pressSequence(
            {.buttons = 4, .answer = room.numbers("strokes"), .gates = cardRead, .tail = opens});
      }));

  room.lockedView(door)
      .closed(unlockByTap(door, curtainDrawn))
      .open(slideAwayExit({.door = door, .toX = -700}));
}

}  // namespace latchkey
