#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The spiral stair. Looking up the stairwell, its four slits frame a figure of stars each, numbered from the
// lowest; the hatch in the newel's foot has a window for each slit, and behind it lies the door key. A brass
// shutter covers the door's plate until it is swung aside.
void spiralStair(Room& room) {
  constexpr View stairwell{1}, hatch{2}, door{3};
  const Flag lookedUp, hatchOpen, shutterAside;

  room.view(stairwell).open(set(lookedUp));

  room.view(hatch)
      .changedWhen(room.taken(doorKey))
      .stages(keyBehindLock({.view = hatch, .clue = stairwell, .open = hatchOpen}, [&](Step opens) {
        return dialLock({.targets = room.numbers("figures"), .gates = lookedUp, .tail = opens});
      }));

  room.lockedView(door)
      .closed(unlockByTap(door, shutterAside))
      .open(slideAwayExit({.door = door, .slot = "mc1", .toX = -700}));
}

}  // namespace latchkey
