#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The shutter room. The finder's reticle divides its field into three by three, and five of the squares hold
// a star. The cabinet's nine levers each open one of the dome slit's shutters, laid out the same way; once
// the finder has been looked through, opening the shutters where its stars stand, and only those, lets the
// cabinet's drawer out with the door key. A lever that has opened its shutter stays so until the levers are
// left. The door's roller shutter rolls up at a tug on its handle.
void shutterRoom(Room& room) {
  constexpr View finder{1}, shutterCabinet{2}, door{3};
  const Flag finderSeen, drawerOut, shutterRolledUp;

  room.view(finder).open(set(finderSeen));

  room.view(shutterCabinet)
      .changedWhen(drawerOut)
      .stages(keyBehindLock({.view = shutterCabinet, .clue = finder, .open = drawerOut}, [&](Step opens) {
        return dialLock({.targets = room.numbers("shutters"), .gates = finderSeen, .tail = opens});
      }));

  room.lockedView(door).closed(unlockByTap(door, shutterRolledUp)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
