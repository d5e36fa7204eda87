#include "puzzles/keypad.hpp"
#include "puzzles/room.hpp"

namespace latchkey {

// The kitchen. The scales on the dresser give the weights of five foods, and the recipe puts them in order.
void kitchen(Room& room) {
  constexpr View scales{1}, recipe{2}, door{3};
  const Flag scalesSeen, recipeSeen, solved;

  room.view(scales).open(set(scalesSeen));
  room.view(recipe).open(set(recipeSeen));
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = scalesSeen && recipeSeen,
          .tail = {set(solved), retire(door, scales, recipe), releaseView(), sound(Effect::solved),
                   openDoor()},
      }));
}

}  // namespace latchkey
