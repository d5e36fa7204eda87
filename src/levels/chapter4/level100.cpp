#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The great dome, and the end of the game. The astronomer's logbook on the lectern holds eighteen numbered
// nights' moons, nine to a page; the great telescope's control desk has a button for each of four phases, and
// the log pressed through, once it has been read, opens the desk's drawer on a sun key. The sun key opens the
// star globe's cabinet, which a dust sheet hides until it is pulled off; the cabinet holds a brass key for
// the locked tool locker, the locker the star-wheel missing from the telescope's clockwork drive, and the
// drive, once whole, turns its drawer out with the door key. The shutter lock's plate waits behind its hinged
// cover: with the key in it the dome's shutters part on the night sky, the telescope swings up, and the game
// ends.
void greatDome(Room& room) {
  constexpr View logbook{1}, controlDesk{2}, globeCabinet{3}, toolLocker{4}, clockDrive{5}, shutterLock{6};
  constexpr Item sunKey{161}, brassKey{153}, starWheel{181};
  const Flag logRead, deskOpen, sheetPulled, driveOpened, coverRaised;

  room.view(logbook).open(set(logRead));

  // The desk's buttons answer only a moment after its close-up shows, with a fresh entry. A moment that ends
  // after the close-up has gone, or after a newer one has been built, leaves the desk alone.
  const Step armButtons = pressSequence({
      .buttons = 4,
      .answer = room.numbers("moons"),
      .gates = logRead,
      .feedback = [](const Place& place) { pressIn(place.visit.scope, place.clip); },
      .tail = {set(deskOpen), retire(logbook), pause(300ms, show(3))},
  });
  const Step armButtonsSoon = [armButtons](const Place& place) {
    const Clip firstButton = place["m1"];
    place.visit.scope.after(2ms, [armButtons, place, firstButton] {
      if (firstButton.alive()) armButtons(place);
    });
  };
  room.view(controlDesk)
      .closed({visibleWhen("drawer", deskOpen), shownUntilTaken("drawer.keyHere", sunKey)})
      .stages({
          {skipWhen(deskOpen, 3), showClose(), tap("mc1")},
          {zoomedIn(), armButtonsSoon},
          {showClose(), pickup("pt1", sunKey, retire(controlDesk))},
      });

  // The sheet slides off under the input lock, and the cabinet stays bare from then on, and open once opened.
  room.lockedView(globeCabinet)
      .closed({skipWhen(sheetPulled, 3),
               inChild("d1", stages({
                                 tap("mc1", {set(sheetPulled), unlockHotspot(globeCabinet), playFrom(2)}),
                                 {unlock(), inView(show(3))},
                             }))})
      .on("a3", visibleWhen("ajar", room.used(sunKey)))
      .stages({use("mc1", sunKey), pickup("pt1", brassKey, retire(globeCabinet))});

  room.lockedView(toolLocker)
      .closed({skipWhen(room.used(brassKey), 3), use("mc1", brassKey, {unlockHotspot(toolLocker), show(3)})})
      .open(pickup("pt1", starWheel, retire(toolLocker)));

  // The drive is looked into afresh at every opening, from a step away, where it shows as it stands: shut,
  // open on its gap, or mended with its drawer out. Once opened, its cover stays open in the room too.
  const Condition mended = room.used(starWheel);
  room.view(clockDrive)
      .closed({visibleWhen("coverOpen", driveOpened), visibleWhen("gapEmpty", driveOpened && !mended),
               visibleWhen("wheelIn", mended), visibleWhen("drawer", mended),
               shownUntilTaken("drawer.keyHere", doorKey)})
      .stages({
          {visibleWhen("shut", !driveOpened), visibleWhen("open", driveOpened && !mended),
           visibleWhen("mended", mended), tap("mc1", {set(driveOpened), next()})},
          use("mc2", starWheel),
          pickup("pt1", doorKey, retire(clockDrive)),
      });

  // The last door: the key fades into the plate, the ending plays over the room, and the game is over.
  const Step turnTheKey = [door = shutterLock](const Place& place) {
    Visit& visit = place.visit;
    if (!consumeIfSelected(visit, doorKey)) return;
    visit.stage.lockInput();
    visit.views.retire(door);
    const Clip view = place.view;
    visit.scope.tween(place["d2"], {{&Pose::alpha, 1}}, 400ms, [view] { view.playFrom(4); });
  };
  room.lockedView(shutterLock)
      .closed(unlockByTap(shutterLock, coverRaised))
      .open({conceal("d2"), tap("mc2", turnTheKey)})
      .on("a4", {unlock(), [](const Place& place) { place.visit.leave(); }});
}

}  // namespace latchkey
