#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"

namespace latchkey {

// The clock room. The automaton's parade puts the six figures' clocks in order for the casket. Its key winds
// up the shutter over the door's buttons, each of which points at the next.
void clockRoom(Room& room) {
  constexpr View automaton{1}, clocks{2}, casket{3}, door{4};
  constexpr Item windingKey{31};
  constexpr int keyOnShow = 4, shutterUp = 2;
  const Flag paradeSeen, clocksSeen, casketOpen, solved;

  room.view(automaton).changedWhen(paradeSeen).stages({tapToPlay("mc1", paradeSeen), unlock()});
  room.view(clocks).open(set(clocksSeen));
  room.view(casket)
      .changedWhen(casketOpen)
      .on(3, shownUntilTaken("key", windingKey))
      .stages({
          {skipWhen(casketOpen, keyOnShow), showClose(), tap("mc1")},
          {zoomedIn(),
           dialLock({
               .targets = room.numbers("dials"),
               .gates = paradeSeen && clocksSeen,
               .tail = {set(casketOpen), retire(automaton, clocks), pause(400ms, show(keyOnShow))},
           })},
          {showClose(), pickup("pt1", windingKey, retire(casket))},
      });
  room.door(door, solved)
      .open(useAndReveal("mc1", windingKey, {"d2", 400ms}, sound(Effect::solved)))
      .on("a3", {closeButton(), inChild("shutter", show(shutterUp)),
                 pressSequence({
                     .buttons = 15,
                     .answer = room.numbers("order"),
                     .feedback = staysPressed(),
                     .submit = "m16",
                     .tail = {set(solved), lock(), retire(door), after(500ms, openDoor())},
                 })});
}

}  // namespace latchkey
