#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/step.hpp"

namespace latchkey {

// The archive. On the light box lies a photographic plate on which the astronomer ringed six stars and
// numbered them; the points of each ringed star, in that order, are the code of the catalogue cabinet's six
// windows. The cabinet holds a sun key for the map chest, the chest a brass key for the plate press, and the
// press the door key. The door's bolt draws back at a tap.
void archive(Room& room) {
  constexpr View lightBox{1}, catalogueCabinet{2}, mapChest{3}, platePress{4}, door{5};
  constexpr Item sunKey{161}, brassKey{153};
  const Flag plateSeen, cabinetOpen, boltDrawn;

  room.view(lightBox).open(set(plateSeen));

  // The view's close button stays over the keypad; the keypad's own back button leads to the cabinet's front.
  room.view(catalogueCabinet)
      .changedWhen(cabinetOpen)
      .stages({
          {skipWhen(cabinetOpen, 3), tap("mc1")},
          {tap("Down_btn", {showClose(), show(1)}),
           keypad({
               .code = room.answer("code"),
               .gates = plateSeen,
               .onDigit = {},
               .tail = {set(cabinetOpen), retire(lightBox), pause(300ms, show(3))},
           })},
          pickup("pt1", sunKey, retire(catalogueCabinet)),
      });

  room.view(mapChest)
      .changedWhen(room.used(sunKey))
      .stages({
          use("mc1", sunKey),
          pickup("pt1", brassKey, retire(mapChest)),
      });

  room.lockedView(platePress)
      .closed({skipWhen(room.used(brassKey), 3), use("mc1", brassKey, {unlockHotspot(platePress), show(3)})})
      .open(pickup("pt1", doorKey, retire(platePress)));

  room.lockedView(door).closed(unlockByTap(door, boltDrawn)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
