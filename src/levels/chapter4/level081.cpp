#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The orrery room. Seen from above, the orrery numbers its five orbits from the sun outward, and each carries
// a world: plain, with a moon, or ringed. The console's three buttons are those three worlds, pressed in the
// order of the orbits once the orrery has been looked at; that opens the console on the door key and frees
// the orrery's clockwork. Wound on, the five worlds stand in a row under its meridian arm, and the iris over
// the door's plate opens.
void orreryRoom(Room& room) {
  constexpr View console{1}, orrery{2}, door{3};
  const Flag orreryStudied, consoleOpen, aligned;

  room.view(console)
      .changedWhen(consoleOpen)
      .on(3, shownUntilTaken("key", doorKey))
      .stages({
          {skipWhen(consoleOpen), pressSequence({
                                      .buttons = 3,
                                      .answer = room.numbers("worlds"),
                                      .gates = orreryStudied,
                                      .tail = {set(consoleOpen), pause(300ms, show(2))},
                                  })},
          pickup("pt1", doorKey, retire(console)),
      });

  // The iris of the door's plate opens while the orrery is still shown.
  const Step irisOpens = [=](const Place& place) { place.visit.views.clipOf(door).show(3); };
  const Step clueThenClockwork = stages({
      skipWhen(consoleOpen),
      dialLock({
          .targets = room.numbers("alignment"),
          .tail = {set(aligned), lock(), retire(orrery), unlockHotspot(door), irisOpens,
                   pause(200ms, show(3))},
      }),
  });
  room.view(orrery).changedWhen(aligned).open({set(orreryStudied), inChild("dor", clueThenClockwork)});

  room.lockedView(door).changedWhen(aligned).open(slideAwayExit({.door = door, .slot = "mc1", .toX = -700}));
}

}  // namespace latchkey
