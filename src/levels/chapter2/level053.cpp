#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The stateroom. The letter opener on the shelf slits the steward's envelope, which holds the wardrobe key.
// The shaving mirror, folded back over the wardrobe's lock, must be turned round first; then the key opens
// the wardrobe and the torch from the trunk lights it, and the mirror shows what is written backwards inside
// its door: the cabin door's code.
void stateroom(Room& room) {
  constexpr View bunk{1}, mirror{2}, wardrobe{3}, trunk{4}, door{6};
  constexpr Item envelope{94}, letterOpener{95}, wardrobeKey{96}, torch{97};
  const Flag trunkOpen, strapUndone, mirrorTurned, codeSeen, solved;

  room.view(bunk).closed(shownUntilTaken("letter", envelope)).open(pickup("pt1", envelope, retire(bunk)));

  // The mirror shows whatever the wardrobe shows, so an opening runs through to where the wardrobe is.
  room.view(mirror)
      .changedWhen(mirrorTurned)
      .stages({
          tapOnce("mc1", mirrorTurned),
          {skipWhen(room.used(wardrobeKey)), visibleWhen("strap", !strapUndone)},
          skipWhen(room.used(torch)),
          set(codeSeen),
      });

  // Closing rewinds the wardrobe, so its closed look goes by what has been used in it.
  room.view(wardrobe)
      .closed({skipWhen(room.used(torch), 4), skipWhen(room.used(wardrobeKey), 3),
               visibleWhen("strap", !strapUndone)})
      .stages({
          {visibleWhen("folded", !mirrorTurned), tapOnce("mc1", strapUndone)},
          {visibleWhen("folded", !mirrorTurned), visibleWhen("turned", mirrorTurned),
           when(mirrorTurned, use("mc2", wardrobeKey))},
          use("mc3", torch, {retire(wardrobe), next()}),
          {},
      });

  room.view(trunk).changedWhen(trunkOpen).stages({
      tapOnce("mc1", trunkOpen),
      pickup("pt1", torch, retire(trunk)),
  });

  // The letter opener lies in the room itself; it has no hotspot and no close-up of its own.
  room.extra("m5", {pickup("pt1", letterOpener)});

  room.examine(
      envelope, PanelFrame{13},
      {useAndReveal("mc1", letterOpener, {"d2", 400ms}), exchange("pt1", envelope, wardrobeKey, 300ms)});

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = codeSeen,
          .onDigit = {},
          .tail = {set(solved), releaseView(), retire(door), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
