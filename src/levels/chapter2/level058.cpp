#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/ship_door.hpp"

namespace latchkey {

// The chart room. The key by the door opens the chart table's drawer and gives up its sealed chart case; the
// penknife cuts the seal, and the tracing inside, laid on the chart, rings two soundings. With the sea-state
// gauge and the dividers they set the door's course setter.
void chartRoom(Room& room) {
  constexpr View drawer{1}, chart{2}, seaGauge{3}, dividers{4}, door{5};
  constexpr Item drawerKey{109}, penknife{110}, chartCase{111}, tracing{112};
  const Flag gaugeSeen, dividersSeen, coverOpen, solved;

  room.extra("m6", {{pickup("pt1", drawerKey), pickup("pt2", penknife)}});

  // The key stays in the lock, and the case comes out in the same turn.
  room.view(drawer).stages({
      tap("mc1",
          [=](const Place& place) {
            Visit& visit = place.visit;
            if (visit.inventory.selected() != drawerKey) return;
            visit.inventory.remove(drawerKey);
            visit.inventory.pickUp(place["pt1"], chartCase);
            visit.marks.taken.insert(chartCase);
            visit.views.retire(drawer);
          }),
      {},
  });
  room.examine(chartCase, PanelFrame{14}, {use("mc1", penknife), exchange("pt1", chartCase, tracing, 300ms)});
  room.view(chart).stages({use("mc1", tracing), {}});
  room.view(seaGauge).open(set(gaugeSeen));
  room.view(dividers).open(set(dividersSeen));

  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed(tapMarker(coverOpen))
      .stages({
          tapOnce("mc1", coverOpen),
          {showClose(), tap("mc2", show(3))},
          {zoomedIn(2), dialLock({
                            .targets = room.numbers("course"),
                            .gates = gaugeSeen && dividersSeen && room.used(tracing),
                            .tail = {set(solved), retire(door, chart, dividers, seaGauge),
                                     sound(Effect::solved), lock(), after(300ms, openDoor())},
                        })},
          {},
      });
}

}  // namespace latchkey
