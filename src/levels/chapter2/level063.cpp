#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The dining saloon. The captain's place hides the steward's key, whose sideboard holds a screwdriver for the
// toolbox and its fresh cell. With the cell in, the service bell board drops the flags of the cabins still
// waiting, in the order of their rings, and the steward's call on the door takes those cabins.
void diningSaloon(Room& room) {
  constexpr View table{1}, sideboard{2}, toolbox{3}, bellBoard{4}, door{5};
  constexpr Item key{127}, screwdriver{128}, cell{129};
  const Flag solved;

  room.view(table).open(pickup("pt1", key, retire(table)));
  room.view(sideboard)
      .closed(visibleWhen("open", room.used(key)))
      .stages({use("mc1", key), pickup("pt1", screwdriver, retire(sideboard))});
  room.view(toolbox)
      .closed(visibleWhen("open", room.used(screwdriver)))
      .stages({useAndReveal("mc1", screwdriver, {"d2", 400ms}), pickup("pt1", cell, retire(toolbox))});

  // Once the cell is in, the board plays on to its last flag by itself.
  const Step ringsComeThrough = [](const Place& place) { place.clip.playFrom(2); };
  room.view(bellBoard)
      .closed(visibleWhen("lit", room.used(cell)))
      .stages({
          {skipWhen(room.used(cell), "a2"), conceal("d2"),
           use("mc1", cell, reveal({"d2", 400ms}, ringsComeThrough))},
          {},
      });

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = room.used(cell),
          .tail = {set(solved), releaseView(), retire(bellBoard), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
