#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/ship_door.hpp"
#include "puzzles/slot_board.hpp"

namespace latchkey {

// The galley. The crank from the coal bin winds the dumbwaiter up to the galley; the spanner from the tool
// locker under the door's lock undoes the two nuts of its hatch, and the car has brought the measuring cup.
// The oven holds the measuring spoon and a tray of biscuits, each cut with the cup or dropped from the spoon.
// Set in the door's lock, cup and spoon are pressed in the order of the tray.
void galley(Room& room) {
  constexpr View winch{1}, dumbwaiter{2}, coalBin{3}, oven{4}, door{5};
  constexpr Item crank{100}, spanner{101}, cup{102}, spoon{103};
  const Flag coverUp, lowerNutOff, ovenOpen, solved;
  const SideCompartment toolLocker{.item = spanner, .stage = 4};

  // The dumbwaiter's hatch answers once the winch's close-up has been left.
  const Step listDumbwaiter = [=](const Place& place) { place.visit.views.enlist(dumbwaiter); };
  room.view(winch)
      .changedWhen(room.used(crank))
      .stages({
          {conceal("d2"), use("mc1", crank, {listDumbwaiter, retire(winch), reveal({"d2", 400ms}, {})})},
          {},
      });

  // The spanner undoes the upper nut and stays in hand; the lower nut keeps it.
  const Step undoLowerNut = [=](const Place& place) {
    if (consumeIfSelected(place.visit, spanner)) Step{set(lowerNutOff), next()}(place);
  };
  room.lockedView(dumbwaiter)
      .changedWhen(lowerNutOff)
      .on(3, shownUntilTaken("cup", cup))
      .stages({
          useAndKeep("mc1", spanner),
          {skipWhen(lowerNutOff), tap("mc2", undoLowerNut)},
          pickup("pt1", cup, retire(dumbwaiter)),
      });

  room.view(coalBin).open(pickup("pt1", crank, retire(coalBin)));

  room.view(oven).stages({tapOnce("mc1", ovenOpen), pickup("pt1", spoon)});

  // The locker's glint goes with the spanner.
  const Condition spannerInLocker = !room.taken(spanner);
  // Each press holds the input for a moment; the solving one holds it until the door stands open.
  const Step pressFeedback = {show(2), lock(), after(300ms, {show(1), when(!solved, unlock())})};
  room.door(door, solved, "a3", Exit::withDoorSound)
      .stages({
          {tapOnce("mc1", coverUp), compartmentOpener(toolLocker, 1), visibleWhen("rc1", spannerInLocker)},
          {slotBoard({.spot = "mc2", .items = {spoon, cup}, .picturePrefix = "d"}),
           compartmentOpener(toolLocker, 2), visibleWhen("rc2", spannerInLocker)},
          {showClose(), pressSequence({
                            .buttons = 2,
                            .answer = room.numbers("order"),
                            .feedback = pressFeedback,
                            .tail = {set(solved), lock(), retire(oven, door), sound(Effect::solved),
                                     after(400ms, {releaseView(), openDoor()})},
                        })},
          compartment(toolLocker),
      });
}

}  // namespace latchkey
