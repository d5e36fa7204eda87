#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The orrery room. Seen from above, the orrery numbers its five orbits from the sun outward, and each carries
// a world: plain, with a moon, or ringed. The console's three buttons are those three worlds, pressed in the
// order of the orbits once the orrery has been looked at; each press lights the next window of the console's
// row with its world. That opens the console on the door key and frees the orrery's star caps: the chart on
// the wall shows which worlds wear one, and capping just those opens the iris over the door's plate.
void orreryRoom(Room& room) {
  constexpr View console{1}, orrery{2}, door{3};
  constexpr size_t windows = 5;
  const Flag orreryStudied, consoleOpen, capped;

  // The first dark window of the row lights with the world just pressed; a full row takes no more.
  const Step lightNextWindow = [](const Place& place) {
    const int world = place.clip.name().back() - '0';
    for (const Clip& window : place.at(place.clip.parent()).numbered("h", windows)) {
      if (window.frame() == 1) {
        window.show(1 + world);
        return;
      }
    }
  };

  room.view(console)
      .changedWhen(consoleOpen)
      .on(3, shownUntilTaken("key", doorKey))
      .stages({
          {skipWhen(consoleOpen), pressSequence({
                                      .buttons = 3,
                                      .answer = room.numbers("worlds"),
                                      .gates = orreryStudied,
                                      .feedback = lightNextWindow,
                                      .tail = {set(consoleOpen), pause(300ms, show(2))},
                                  })},
          pickup("pt1", doorKey, retire(console)),
      });

  // The iris of the door's plate opens while the orrery is still shown.
  const Step irisOpens = [=](const Place& place) { place.visit.views.clipOf(door).show(3); };
  const Step clueThenCaps = stages({
      skipWhen(consoleOpen),
      dialLock({
          .targets = room.numbers("caps"),
          .tail = {set(capped), lock(), retire(orrery), unlockHotspot(door), irisOpens,
                   pause(200ms, show(3))},
      }),
  });
  room.view(orrery).changedWhen(capped).open({set(orreryStudied), inChild("dor", clueThenCaps)});

  room.lockedView(door).changedWhen(capped).open(slideAwayExit({.door = door, .slot = "mc1", .toX = -700}));
}

}  // namespace latchkey
