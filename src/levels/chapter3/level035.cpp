#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The scribes' room. The writing chest on the dais has four dials, each marked with a lamp, a stair, a jar or
// a brazier: each is set to how many of that thing the room holds. The chest then opens on a bronze turning
// handle, which fits the socket in the door's bar; turned, it draws the bar back and the door swings open.
void scribesRoom(Room& room) {
  constexpr View chest{1}, door{2};
  constexpr Item handle{84};
  const Flag chestOpen, barDrawn;

  room.view(chest)
      .changedWhen(chestOpen)
      .on(3, shownUntilTaken("pt1", handle))
      .stages({
          {skipWhen(chestOpen, 4), showClose(), tap("rc")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("counts"),
                           .gates = {},
                           .tail = {set(chestOpen), pause(300ms, show(4))},
                       })},
          {showClose(), pickup("pt1", handle, retire(chest))},
      });

  // The handle turns and the bar slides while the view is still open; a moment later the room shows the
  // leaves swing back.
  room.door(door, barDrawn, "a3", Exit::withDoorSound)
      .closed(visibleWhen("d2", room.used(handle)))
      .stages({
          useAndReveal("mc1", handle, {"d2", 400ms}),
          tap("mc2", {set(barDrawn), retire(door), playFrom(3)}),
          after(300ms, {releaseView(), openDoor()}),
      });
}

}  // namespace latchkey
