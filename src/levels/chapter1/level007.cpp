#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/knights_tour.hpp"

namespace latchkey {

// The games room. The cards under the cloth open the cabinet, whose knight must tour the chessboard before
// the board shows the door's code. The keypad has no gate: whoever knows the code may leave at once.
void gamesRoom(Room& room) {
  constexpr View cabinet{1}, cardTable{2}, board{3}, door{4};
  constexpr Item knight{11};
  const Flag clothOff, cabinetOpen, toured, solved;

  room.view(cardTable).changedWhen(clothOff).stages({tapOnce("mc", clothOff), {}});
  room.view(cabinet)
      .changedWhen(cabinetOpen)
      .on(3, shownUntilTaken("prize", knight))
      .stages({
          {skipWhen(cabinetOpen, 3), tap("rc")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("suits"),
                           .gates = clothOff,
                           .tail = {set(cabinetOpen), showClose(), retire(cardTable), pause(200ms, show(3))},
                       })},
          pickup("pt1", knight, retire(cabinet)),
      });
  room.view(board)
      .closed({visibleWhen("untoured", !toured), visibleWhen("placed", room.used(knight) && !toured),
               visibleWhen("toured", toured)})
      .stages({
          useAndReveal("mc1", knight, {"d2", 300ms}),
          {skipWhen(toured, 4), knightsTour(pause(100ms, show(3)), {set(toured), pause(200ms, show(4))})},
          tap("try_btn", show(2)),
          {},
      });
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .tail = {set(solved), retire(board, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
