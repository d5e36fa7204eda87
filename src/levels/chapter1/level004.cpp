/*
 * Sets up a room where four plates, gathered from three places, fill a rack that in turn unlocks
 * the keypad. The condition rackFull links the two halves: it moves the rack's closed view on and
 * gates the door's code.
 */
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/slot_board.hpp"

namespace latchkey {

// The parlour. Four plates go back on their rack, which then shows which of the things painted on them to
// count.
void parlour(Room& room) {
  constexpr View sofa{1}, teaTable{2}, rack{3}, door{4};
  constexpr Item sofaPlate{5}, leftPlate{6}, whatnotPlate{66}, rightPlate{67};
  const std::vector plates{sofaPlate, leftPlate, whatnotPlate, rightPlate};
  const Condition rackFull = room.used(plates);
  // Both pickups on the tea table run this step, as either plate may be taken first. After the
  // first one the condition is still false, so the table is retired only with the second.
  const Step retireOnceCleared = when(room.taken({leftPlate, rightPlate}), retire(teaTable));
  const Flag solved;

  room.view(sofa).closed(shownUntilTaken("plate", sofaPlate)).open(pickup("pt1", sofaPlate, retire(sofa)));
  room.view(teaTable)
      .closed({shownUntilTaken("left", leftPlate), shownUntilTaken("right", rightPlate)})
      .open({pickup("pt1", leftPlate, retireOnceCleared), pickup("pt2", rightPlate, retireOnceCleared)});
  room.extra("m5", {pickup("pt1", whatnotPlate)});
  // The closed rack and the slot board share one list of plates, so both follow the same order.
  room.view(rack)
      .closed({skipWhen(rackFull, 3), shownOnceUsed("placed", plates)})
      .stages({slotBoard({.items = plates, .picturePrefix = "d", .fade = 300ms})});
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = rackFull,
          .tail = {set(solved), retire(rack, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
