#include "puzzles/crank.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The wine cellar. A pry bar opens the crate, whose wheel fits the winch that raises the gate.
void wineCellar(Room& room) {
  constexpr View barrel{1}, crate{2}, winch{3};
  constexpr Item pryBar{3}, wheel{4};
  const Flag lidOff, solved;

  room.view(barrel).changedWhen(room.taken(pryBar)).stages({pickup("pt1", pryBar, retire(barrel))});
  room.view(crate)
      .changedWhen(lidOff)
      .on(3, shownUntilTaken("packed", wheel))
      .stages({
          useAndReveal("mc1", pryBar, {"d2", 300ms}),
          tapOnce("mc", lidOff),
          pickup("pt1", wheel, retire(crate)),
      });
  room.door(winch, solved)
      .closed(visibleWhen("fitted", room.used(wheel)))
      .stages({
          useAndReveal("mc1", wheel, {"d2", 300ms}),
          crank({lock(), set(solved), retire(winch), sound(Effect::solved), after(200ms, openDoor())}),
      });
}

}  // namespace latchkey
