#include "puzzles/keypad.hpp"
#include "puzzles/room.hpp"

namespace latchkey {

// The entrance hall. A letter, a painting and a clock each give part of the door's code, and say which part.
void entranceHall(Room& room) {
  constexpr View letter{1}, painting{2}, clock{3}, door{4};
  const Flag letterSeen, paintingSeen, clockSeen, solved;

  room.view(letter).open(set(letterSeen));
  room.view(painting).open(set(paintingSeen));
  room.view(clock).open(set(clockSeen));
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = letterSeen && paintingSeen && clockSeen,
          .okTestsGates = false,
          .tail = {set(solved), retire(clock, painting, letter, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
