#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The crow's nest. Each quarter of the nest shows one figure: the buoy that the telescope finds to the
// north once its eyepiece is back, the bell's on the east, the pennant's to the south and the lookout's
// carving on the west rail. The trap's keypad takes them in the order of the compass.
void crowsNest(Room& room) {
  constexpr View locker{1}, telescope{2}, bell{3}, pennant{4}, westRail{5}, trap{6};
  constexpr Item eyepiece{154};
  const Flag bellSeen, pennantSeen, railSeen, buoySeen, solved;

  room.view(locker).open(pickup("pt1", eyepiece, retire(locker)));
  room.view(telescope).stages({useAndReveal("mc1", eyepiece, {"d2", 400ms}), set(buoySeen)});
  room.view(bell).open(set(bellSeen));
  room.view(pennant).open(set(pennantSeen));
  room.view(westRail).open(set(railSeen));
  room.door(trap, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = bellSeen && pennantSeen && railSeen && buoySeen,
          .tail = {set(solved), releaseView(), retire(pennant, bell, telescope, westRail, trap),
                   sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
