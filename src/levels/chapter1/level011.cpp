#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The attic. The nesting doll hides the trunk's key. With the trunk's lens and the slide from the dolls'
// house, the magic lantern throws the door's code on a dust sheet, in mirror writing.
void attic(Room& room) {
  constexpr View trunk{1}, lantern{2}, door{3}, dollsHouse{4};
  constexpr Item doll{18}, key{19}, slide{20}, lens{21};
  const Flag outerDollOpen, innerDollOpen, lanternLit, solved;

  room.extra("chair", {pickup("pt1", doll)});
  room.examine(doll, PanelFrame{5},
               {
                   tapOnce("mc1", outerDollOpen),
                   tapOnce("mc2", innerDollOpen),
                   exchange("pt1", doll, key, 300ms),
               });
  room.extra("box", {useAndReveal("mc1", key, {"d2", 400ms}, unlockHotspot(trunk))});
  room.lockedView(trunk).open(pickup("pt1", lens, retire(trunk)));
  room.view(dollsHouse).changedWhen(room.taken(slide)).open(pickup("pt1", slide, retire(dollsHouse)));
  room.view(lantern)
      .closed({visibleWhen("fittedLens", room.used(lens)), visibleWhen("picture", lanternLit)})
      .stages({
          useAndReveal("mc1", lens, {"d2", 400ms}),
          {showClose(), tap("mc2")},
          {useAndReveal("mc3", slide, {"d3", 400ms}), zoomedIn()},
          {zoomedIn(), tap("mc4", {set(lanternLit), next()})},
          zoomedIn(),
      });
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = lanternLit,
          .tail = {set(solved), retire(lantern, door), releaseView(), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
