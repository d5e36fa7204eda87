#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The mail room. The paper knife on the desk cuts the string of the purser's parcel, which holds a reading
// bar. Laid along the album's row of stamps, it brings out their values, too small to read without it: the
// door's code.
void mailRoom(Room& room) {
  constexpr View desk{1}, parcel{2}, door{3};
  constexpr Item paperKnife{145}, readingBar{146};
  const Flag solved;

  room.view(desk).stages({{use("mc1", readingBar), pickup("pt1", paperKnife)}, {}});
  room.view(parcel)
      .closed(visibleWhen("open", room.used(paperKnife)))
      .stages({use("mc1", paperKnife), pickup("pt1", readingBar, retire(parcel))});
  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = room.used(readingBar),
          .tail = {set(solved), releaseView(), retire(desk, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
