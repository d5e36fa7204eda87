#include "puzzles/keypad.hpp"
#include "puzzles/room.hpp"

namespace latchkey {

// The portrait gallery. From the queen on, each sitter points to the next, and their frames give the code.
void portraitGallery(Room& room) {
  constexpr View portraits{1}, door{2};
  const Flag portraitsSeen, solved;

  room.view(portraits).open(set(portraitsSeen));
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = portraitsSeen,
          .tail = {set(solved), retire(portraits, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
