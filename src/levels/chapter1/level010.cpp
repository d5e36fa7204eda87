/*
 * Sets up a room where two slides, found separately, are viewed in one lantern. The carrier is
 * shared: the lantern's stages work on it, and the door's keypad asks it whether everything has
 * been seen.
 */
#include "puzzles/clue_slot.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The magic-lantern room. Each of two slides throws some strokes of the door's code on the screen.
void lanternRoom(Room& room) {
  constexpr View box{1}, chair{2}, lantern{3}, door{4};
  constexpr Item sunSlide{16}, moonSlide{17};
  const Flag lidOpen, solved;
  const ClueSlot carrier{{{sunSlide}, {moonSlide}}};

  // The sun slide needs the lid tapped open first, while the moon slide can be taken as soon as
  // the chair is opened.
  room.view(box).changedWhen(lidOpen).stages({
      tapOnce("mc1", lidOpen),
      pickup("pt1", sunSlide, retire(box)),
  });
  room.view(chair).closed(shownUntilTaken("slide", moonSlide)).open(pickup("pt1", moonSlide, retire(chair)));
  room.view(lantern)
      .closed({visibleWhen("sun", room.used(sunSlide)), visibleWhen("moon", room.used(moonSlide))})
      .stages({clueSlot(carrier)});
  // Holding both slides is not enough for the gate, which asks the carrier and not the inventory.
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = carrier.allSeen(),
          .tail = {set(solved), retire(door, lantern), drop(sunSlide, moonSlide), sound(Effect::solved),
                   openDoor()},
      }));
}

}  // namespace latchkey
