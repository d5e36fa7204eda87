#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The attic. The nesting doll hides the trunk's key. With the trunk's lever the printing press runs
// out its type, and inked with the roller from the dolls' house that spells the door's code, in mirror
// writing.
void attic(Room& room) {
  constexpr View trunk{1}, press{2}, door{3}, dollsHouse{4};
  constexpr Item doll{18}, key{19}, roller{20}, lever{21};
  const Flag outerDollOpen, innerDollOpen, typeInked, solved;

  room.extra("chair", {pickup("pt1", doll)});
  room.examine(doll, PanelFrame{5},
               {
                   tapOnce("mc1", outerDollOpen),
                   tapOnce("mc2", innerDollOpen),
                   exchange("pt1", doll, key, 300ms),
               });
  room.extra("box", {useAndReveal("mc1", key, {"d2", 400ms}, unlockHotspot(trunk))});
  room.lockedView(trunk).open(pickup("pt1", lever, retire(trunk)));
  room.view(dollsHouse).changedWhen(room.taken(roller)).open(pickup("pt1", roller, retire(dollsHouse)));
  room.view(press)
      .closed({visibleWhen("fittedLever", room.used(lever)), visibleWhen("roller", room.used(roller))})
      .stages({
          useAndReveal("mc1", lever, {"d2", 400ms}),
          {showClose(), tap("mc2")},
          {useAndReveal("mc3", roller, {"d3", 400ms}), zoomedIn()},
          {zoomedIn(), tap("mc4", {set(typeInked), next()})},
          zoomedIn(),
      });
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = typeInked,
          .tail = {set(solved), retire(press, door), releaseView(), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
