#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The music room. The sheet's four notes open the musical box, whose crank raises the pipes that bear the
// door's code. Once raised the pipes stay up, though the crank can always be turned again.
void musicRoom(Room& room) {
  constexpr View sheet{1}, box{2}, door{3};
  constexpr Item crank{12};
  const Flag sheetSeen, boxOpen, wound, solved;
  // The label "a6" only marks where the winding starts, but every stage stops its clip.
  const Step keepPlaying = [](const Place& place) { place.clip.play(); };

  room.view(sheet)
      .closed({visibleWhen("shut", !sheetSeen), visibleWhen("opened", sheetSeen)})
      .open(set(sheetSeen));
  room.view(box)
      .closed({visibleWhen("shut", !boxOpen), visibleWhen("ajar", boxOpen),
               visibleWhen("prize", boxOpen && !room.taken(crank)), visibleWhen("raised", wound),
               skipWhen(room.used(crank), 3)})
      .stages({
          {skipWhen(boxOpen, 3), tap("rc")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("notes"),
                           .gates = sheetSeen,
                           .tail = {set(boxOpen), showClose(), retire(sheet), pause(200ms, show(3))},
                       })},
          {skipWhen(room.taken(crank)), pickup("pt1", crank, after(400ms, show(4)))},
          use("mc1", crank),
          {visibleWhen("raised", wound), tap("mc2", {set(wound), playFrom("a6")})},
          keepPlaying,
          unlock(),
      });
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = wound,
          .tail = {set(solved), retire(door, box), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
