#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The laundry. The washing on the line shows which pattern each garment on the linen press must wear.
void laundry(Room& room) {
  constexpr View press{1}, door{2};
  constexpr Item key{58};
  const Flag pressOpen;

  room.view(press)
      .changedWhen(pressOpen)
      .on(3, shownUntilTaken("key", key))
      .stages({
          {skipWhen(pressOpen, "a3"), tap("rc")},
          {zoomedIn(),
           dialLock({
               .targets = room.numbers("patterns"),
               .tail = {set(pressOpen), showClose(), sound(Effect::solved), pause(300ms, show("a3"))},
           })},
          pickup("pt1", key, retire(press)),
      });
  room.door(door, room.used(key)).stages({keyInDoor(key, retire(door))});
}

}  // namespace latchkey
