#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The ballroom. The music cabinet keeps the Captain's Waltz; set on the piano, its notes stand against the
// teaching rail's figures, which give the door's code.
void ballroom(Room& room) {
  constexpr View musicCabinet{1}, piano{2}, door{3};
  constexpr Item music{155};
  const Flag solved;

  room.view(musicCabinet).open(pickup("pt1", music, retire(musicCabinet)));
  room.view(piano).stages({use("mc1", music), {}});
  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = room.used(music),
          .tail = {set(solved), releaseView(), retire(door, piano), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
