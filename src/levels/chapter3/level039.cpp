#include "puzzles/dial_lock.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/room.hpp"

namespace latchkey {

// The treasury. The niches of the back wall have faded but for the shapes of the treasures that stood in
// them; the coffer's five drums, turned to those treasures in the same order, show the door's five digits
// under them.
void treasury(Room& room) {
  constexpr View door{1}, coffer{2};
  const Flag drumsSet, solved;

  // Nothing shows that the drums are right: the flag stays set whatever they show later.
  room.view(coffer).open(dialLock({.targets = room.numbers("drums"), .gates = {}, .tail = set(drumsSet)}));

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = drumsSet,
          .tail = {set(solved), retire(door, coffer), openDoor()},
      }));
}

}  // namespace latchkey
