#include "puzzles/keypad.hpp"
#include "puzzles/room.hpp"

namespace latchkey {

// The well shaft. The figures cut into the underside of the windlass beam cannot be read from the floor, but
// the still water of the well shows them; they open the keypad in the door.
void wellShaft(Room& room) {
  constexpr View door{1};
  const Flag solved;

  room.door(door, solved, "end", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = {},
          .tail = {set(solved), retire(door), openDoor()},
      }));
}

}  // namespace latchkey
