#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The bedroom. The moon shines through four holes in the blind, and each picks a digit from the sampler.
void bedroom(Room& room) {
  constexpr View sampler{1}, door{2};
  const Flag samplerSeen, blindDrawn, solved;

  room.view(sampler).open(set(samplerSeen));
  room.extra("m3", {tapToPlay("mc1", blindDrawn), unlock()});
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = samplerSeen && blindDrawn,
          .tail = {set(solved), retire(sampler, door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
