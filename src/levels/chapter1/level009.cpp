#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The library. The odd books of four shelves open the cabinet. Its book, slit with the paper knife, gives up
// a pierced card, which picks the door's code out of the page on the lectern.
void library(Room& room) {
  constexpr View shelves{1}, cabinet{2}, table{3}, lectern{4}, door{5};
  constexpr Item book{13}, knife{14}, card{15};
  const Flag shelvesSeen, cabinetOpen, newspaperMoved, claspUndone, leafTurned, solved;

  room.view(shelves).open(set(shelvesSeen));
  room.view(cabinet)
      .changedWhen(cabinetOpen)
      .on("a3", shownUntilTaken("pt1", book))
      .stages({
          {skipWhen(cabinetOpen, 3), showClose(), tap("rc")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("rails"),
                           .gates = shelvesSeen,
                           .tail = {set(cabinetOpen), retire(shelves), pause(200ms, show(3))},
                       })},
          {showClose(), pickup("pt1", book, retire(cabinet))},
      });
  room.view(table)
      .changedWhen(room.taken(knife))
      .stages({
          tapOnce("mc1", newspaperMoved),
          pickup("pt1", knife, retire(table)),
      });
  room.examine(book, PanelFrame{8},
               {
                   tapOnce("mc1", claspUndone),
                   use("mc2", knife),
                   tapOnce("mc3", leafTurned),
                   exchange("pt1", book, card, 200ms),
               });
  room.view(lectern)
      .changedWhen(room.used(card))
      .open(
          inChild("dor", {
                             onFrame("a1", {skipWhen(room.used(card), "a3"), use("mc1", card, playFrom(2))}),
                             onFrame("a3", unlock()),
                         }));
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = room.used(card),
          .tail = {set(solved), retire(door, lectern), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
