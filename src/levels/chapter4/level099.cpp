#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The astronomer's study. A brass token stamped with a dome lies on the desk beside the star globe; the token
// clock on the wall has the same dome stamped over its slot, and its drawer gives a winder. Wound, the
// globe's drum lets its north star be pressed, and the cap lifts on the door key. The star-chart curtain
// before the door draws aside at a tap.
void astronomersStudy(Room& room) {
  constexpr View desk{1}, tokenClock{2}, door{3};
  constexpr Item token{168}, winder{182};
  const Flag capReleased, curtainDrawn;

  // Once released, the cap stands open on the desk and in the room, with the key in its hollow until taken.
  const Condition keyInGlobe = capReleased && !room.taken(doorKey);
  room.view(desk)
      .closed({shownUntilTaken("tokenHere", token), visibleWhen("winderIn", room.used(winder)),
               visibleWhen("capShut", !capReleased), visibleWhen("capOpen", capReleased),
               visibleWhen("keyIn", keyInGlobe), skipWhen(room.taken(doorKey), 3)})
      .stages({
          {showClose(), pickup("pt1", token), visibleWhen("winderIn", room.used(winder)),
           visibleWhen("cap", !capReleased), visibleWhen("mc1", !room.taken(doorKey)),
           visibleWhen("capLifted", capReleased), visibleWhen("keyIn", keyInGlobe),
           when(!room.taken(doorKey), tap("mc1"))},
          {zoomedIn(), use("mc2", winder)},
          {zoomedIn(), tapOnce("mc3", capReleased)},
          {zoomedIn(), pickup("pt2", doorKey, retire(desk))},
      });

  room.view(tokenClock)
      .changedWhen(room.used(token))
      .stages({
          useAndReveal("mc1", token, {"d2", 400ms}),
          pickup("pt1", winder, retire(tokenClock)),
      });

  room.lockedView(door).closed(unlockByTap(door, curtainDrawn)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
