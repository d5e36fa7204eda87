#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The mirror room. A hand mirror lies on the silvering bench. Set in the empty mount under the gallery, it
// shows what is painted on the gallery's underside, out of sight from the floor: four numbered pointers over
// arcs of five stars, reversed in the glass. Counted from the ringed star of each arc, they give the setting
// of the star finder's four pointers, which opens the finder on the door key. A tall standing glass before
// the door swings aside at a tap.
void mirrorRoom(Room& room) {
  constexpr View bench{1}, starFinder{2}, mount{3}, door{4};
  constexpr Item handMirror{174};
  const Flag finderOpen, glassAside;

  // Item 174 is a lens in the other rooms that hold it; here it is a hand mirror, and looks it in the bar.
  const Step looksLikeAMirror = [=](const Place& place) {
    place.visit.inventory.redraw(handMirror, "items/174-mirror");
  };
  room.view(bench)
      .changedWhen(room.taken(handMirror))
      .open(pickup("pt1", handMirror, {looksLikeAMirror, retire(bench)}));

  room.view(starFinder)
      .changedWhen(finderOpen)
      .stages(keyBehindLock({.view = starFinder, .clue = mount, .open = finderOpen}, [&](Step opens) {
        return dialLock({.targets = room.numbers("pointers"), .gates = room.used(handMirror), .tail = opens});
      }));

  room.view(mount).changedWhen(room.used(handMirror)).stages({use("mc1", handMirror), {}});

  room.lockedView(door).closed(unlockByTap(door, glassAside)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
