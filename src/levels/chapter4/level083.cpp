#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The clock vault. The regulator's face carries four small dials, each stopped at an hour and tagged with one
// to four stars; the time-lock safe has four movements tagged the same way, and each must be set to the hour
// of its dial. The safe holds the door key. The door's grille is wound up by the winch beside it.
void clockVault(Room& room) {
  constexpr View regulator{1}, timeLockSafe{2}, door{3};
  const Flag regulatorRead, safeOpen, grilleUp;

  room.view(regulator).open(set(regulatorRead));

  room.view(timeLockSafe)
      .changedWhen(safeOpen)
      .stages(keyBehindLock({.view = timeLockSafe, .clue = regulator, .open = safeOpen}, [&](Step opens) {
        return dialLock({.targets = room.numbers("hours"), .gates = regulatorRead, .tail = opens});
      }));

  room.lockedView(door)
      .closed(unlockByTap(door, grilleUp, "mc2"))
      .open(slideAwayExit({.door = door, .slot = "mc1", .toX = -700}));
}

}  // namespace latchkey
