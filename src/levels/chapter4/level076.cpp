#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The gatehouse. The almanac on the wall shows the moon in each of the four watches of the night, which is
// the combination of the instrument case's four moon windows. The case holds a sun key for the warden's key
// box, the box a brass key for the tall cabinet, and the cabinet the door key. The door's bolt draws back at
// a tap.
void gatehouse(Room& room) {
  constexpr View almanac{1}, instrumentCase{2}, keyBox{3}, cabinet{4}, door{5};
  constexpr Item sunKey{161}, brassKey{153};
  const Flag almanacRead, caseOpen, sunKeyIn, boltDrawn;

  room.view(almanac).open(set(almanacRead));

  room.view(instrumentCase)
      .changedWhen(caseOpen)
      .stages({
          {skipWhen(caseOpen, 4), showClose(), tap("mc1")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("moons"),
                           .gates = almanacRead,
                           .tail = {set(caseOpen), retire(almanac), pause(300ms, show(4))},
                       })},
          {showClose(), pickup("pt1", sunKey, retire(instrumentCase))},
      });

  room.view(keyBox).changedWhen(sunKeyIn).stages({
      {skipWhen(sunKeyIn), use("mc1", sunKey, {set(sunKeyIn), next()})},
      pickup("pt1", brassKey, retire(keyBox)),
  });

  room.lockedView(cabinet)
      .closed({skipWhen(room.used(brassKey), 3), use("mc1", brassKey, {unlockHotspot(cabinet), show(3)})})
      .on(3, shownUntilTaken("keyOnCushion", doorKey))
      .open(pickup("pt1", doorKey, retire(cabinet)));

  room.lockedView(door)
      .closed(unlockByTap(door, boltDrawn))
      .open(slideAwayExit({.door = door, .toX = -700, .slide = 1000ms}));
}

}  // namespace latchkey
