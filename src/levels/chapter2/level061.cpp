#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"

namespace latchkey {

// The engine room. The empty oil can from the shelf is filled at the oil tank and poured into both
// lubricators; the starting platform's steam valve and lever start the engine, and the oil rises in the six
// sight tubes to the collars that the door's lock wants, cylinder by cylinder.
void engineRoom(Room& room) {
  constexpr View forwardLubricator{1}, aftLubricator{2}, startingPlatform{3}, shelf{4}, oilTank{5}, door{6};
  constexpr Item emptyCan{121}, oilCan{122};
  const Flag restDown, aftOiled, steamOpen, engineRunning, solved, aftTubesSeen, forwardTubesSeen;
  const Condition forwardOiled = room.used(oilCan);

  // The can holds oil for both lubricators, and whichever is filled second empties it. The forward one keeps
  // the can's used mark, the aft one a flag of its own.
  const auto pourOil = [=](View lubricator, Step markFilled, Condition otherFilled) -> Step {
    return [=](const Place& place) {
      Visit& visit = place.visit;
      if (visit.inventory.selected() != oilCan) return;
      markFilled(place);
      if (otherFilled()) visit.inventory.remove(oilCan);
      visit.views.retire(lubricator);
      place.clip.show(2);
    };
  };
  const Step markCanUsed = [=](const Place& place) { place.visit.marks.used.insert(oilCan); };

  // The room shows a lubricator oiled, and once the engine runs its tubes full: that look is where the clue
  // is read, so it is what lets the lock open. Its oil box shows full only where oil was poured.
  const auto lubricatorRules = [&](View view, Condition oiled, Flag tubesSeen, Step fill) {
    room.view(view)
        .closed({skipWhen(engineRunning, 4), skipWhen(oiled, 3)})
        .on("a3", {set(tubesSeen), visibleWhen("oil", oiled)})
        .stages({
            {visibleWhen("running", engineRunning), skipWhen(oiled), tap("mc1", fill)},
            visibleWhen("running", engineRunning),
        });
  };
  lubricatorRules(forwardLubricator, forwardOiled, forwardTubesSeen,
                  pourOil(forwardLubricator, markCanUsed, aftOiled));
  lubricatorRules(aftLubricator, aftOiled, aftTubesSeen, pourOil(aftLubricator, set(aftOiled), forwardOiled));

  // The lever starts the engine. A lubricator already oiled shows its tubes at once; the others follow as
  // soon as the platform is left.
  const auto showRunning = [=](const Place& place, bool onlyOiled) {
    const Views& views = place.visit.views;
    if (!onlyOiled || forwardOiled()) views.clipOf(forwardLubricator).show(4);
    if (!onlyOiled || aftOiled()) views.clipOf(aftLubricator).show(4);
  };
  const Step throwLever = [=](const Place& place) {
    engineRunning.set();
    showRunning(place, true);
    place.visit.views.retire(startingPlatform);
    place.clip.show(3);
  };
  room.view(startingPlatform)
      .closed({visibleWhen("leverBack", !engineRunning), visibleWhen("leverThrown", engineRunning),
               when(engineRunning, [=](const Place& place) { showRunning(place, false); })})
      .stages({tapOnce("mc1", steamOpen), {skipWhen(engineRunning, 3), tap("mc2", throwLever)}});

  room.view(shelf).closed(shownUntilTaken("can", emptyCan)).open(pickup("pt1", emptyCan, retire(shelf)));

  room.view(oilTank).stages({
      tapOnce("mc1", restDown),
      useAndReveal("mc2", emptyCan, {"d2", 400ms}),
      pickup("pt1", oilCan, retire(oilTank)),
  });

  // Each press fills its tube for a moment and holds the input; the solving press's pause ends first, and the
  // door's own opening holds the input from there until the exit shows.
  const Step pressFeedback = {show(2), lock(), after(300ms, {show(1), unlock()})};
  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(pressSequence({
          .buttons = 18,
          .answer = room.numbers("order"),
          .gates = aftTubesSeen && forwardTubesSeen,
          .feedback = pressFeedback,
          .tail = {set(solved), lock(), sound(Effect::solved), retire(door),
                   after(300ms, {releaseView(), openDoor()})},
      }));
}

}  // namespace latchkey
