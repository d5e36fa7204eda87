#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The dressing room. Each leaf of the hat box's fan bears a series, whose next figure sets one dial of the
// jewel casket. The door's key is inside.
void dressingRoom(Room& room) {
  constexpr View hatBox{1}, casket{2}, door{3};
  constexpr Item fan{59}, key{60};
  const Flag lidOff, fanSpread, casketOpen;

  room.view(hatBox).changedWhen(lidOff).stages({
      tapOnce("mc1", lidOff),
      pickup("pt1", fan, retire(hatBox)),
  });
  room.examine(fan, PanelFrame{10}, {tapToPlay("mc1", fanSpread), unlock()});
  room.view(casket)
      .changedWhen(casketOpen)
      .stages({
          {skipWhen(casketOpen, "a3"), tap("rc")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("dials"),
                           .gates = fanSpread,
                           .tail = {set(casketOpen), showClose(), drop(fan), pause(300ms, show("a3"))},
                       })},
          pickup("pt1", key, retire(casket)),
      });
  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
