#include "puzzles/item_steps.hpp"

namespace latchkey {

// The lifeboat deck. The knife on the coil cuts the lashing of the lifeboat's cover; the boathook from its
// box on the deckhouse reaches the winch's crank at the boat's bow. Cranked, the winch pays out the wire, and
// the block swings out over the side with the padlock's key on its hook: the boathook brings it in and stays
// there. The key opens the padlock of the bar across the deckhouse door, and a tap swings the bar up.
void lifeboatDeck(Room& room) {
  constexpr View lifeboat{1}, hookBox{2}, winch{3}, door{4};
  constexpr Item knife{123}, crank{124}, boathook{125}, key{126};
  const Flag boxOpen, blockHookedIn, opened;

  room.extra("m5", {pickup("pt1", knife)});

  room.lockedView(lifeboat)
      .closed({skipWhen(room.used(knife), 3), use("mc1", knife, {unlockHotspot(lifeboat), show(3)})})
      .stages({useAndKeep("mc1", boathook), pickup("pt1", crank, retire(lifeboat))});

  room.view(hookBox)
      .closed({visibleWhen("lidOpen", boxOpen), visibleWhen("hook", boxOpen && !room.taken(boathook))})
      .stages({tapOnce("mc1", boxOpen), pickup("pt1", boathook, retire(hookBox))});

  // The boathook's second use leaves it holding the block in against the rail.
  const Step hookBlockIn = [=](const Place& place) {
    if (consumeIfSelected(place.visit, boathook)) Step{set(blockHookedIn), next()}(place);
  };
  room.view(winch)
      .closed(visibleWhen("crankOn", room.used(crank)))
      .stages({
          useAndReveal("mc1", crank, {"d2", 400ms}),
          {skipWhen(blockHookedIn), tap("mc2", hookBlockIn)},
          pickup("pt1", key, retire(winch)),
      });

  // No sound and no pause: the bar's own swing leads straight into the door's.
  room.door(door, opened, "a3", Exit::withDoorSound)
      .stages({
          use("mc1", key),
          tap("mc2", {set(opened), lock(), retire(door), playFrom(3)}),
          {releaseView(), openDoor()},
      });
}

}  // namespace latchkey
