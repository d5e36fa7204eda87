#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The meteorite cabinet. The fall chart on the wall shows the dome's five slits, numbered, and in each the
// stone that fell through it. The cabinet's lock has a slider under each stone's outline, set by the number
// of its slit; the open cabinet holds the door key. A curtain of star cloth hangs over the door until it is
// drawn aside.
void meteoriteCabinet(Room& room) {
  constexpr View cabinet{1}, fallChart{2}, door{3};
  const Flag chartRead, cabinetOpen, curtainDrawn;

  room.view(fallChart).open(set(chartRead));

  room.view(cabinet)
      .changedWhen(cabinetOpen)
      .stages(keyBehindLock({.view = cabinet, .clue = fallChart, .open = cabinetOpen}, [&](Step opens) {
        return dialLock({.targets = room.numbers("slits"), .gates = chartRead, .tail = opens});
      }));

  room.lockedView(door).closed(unlockByTap(door, curtainDrawn)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
