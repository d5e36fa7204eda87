#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The captain's cabin. The key and the crown on the desk open the wall cabinet and the back of the plate
// camera inside it, which holds a glass negative: the captain at his door with its six discs set to open.
// Held to the light, the negative shows each disc's blacked half where it is white.
void captainsCabin(Room& room) {
  constexpr View cabinet{1}, door{2};
  constexpr Item cabinetKey{118}, crown{119}, negative{120};
  const Flag cabinetOpen, negativeSeen, solved;
  room.examine(negative, PanelFrame{15}, negativeSeen);

  room.extra("m3", {{pickup("pt1", cabinetKey), pickup("pt2", crown)}});

  // The key turns in the cabinet's lock in the room itself and stays there: the open cabinet is its mark, and
  // the open cabinet has no lock to arm.
  const Step unlock = {set(cabinetOpen), unlockHotspot(cabinet), show(3)};
  room.lockedView(cabinet)
      .closed({skipWhen(room.taken(negative), 4), skipWhen(cabinetOpen, 3),
               tap("mc1",
                   [=](const Place& place) {
                     if (place.visit.inventory.selected() != cabinetKey) return;
                     place.visit.inventory.remove(cabinetKey);
                     unlock(place);
                   })})
      .stages({use("mc1", crown), pickup("pt1", negative, retire(cabinet))});

  room.door(door, solved, "a3", Exit::quiet)
      .stages({dialLock({
          .targets = room.numbers("discs"),
          .gates = negativeSeen,
          .tail = {set(solved), retire(door), lock(), drop(negative), sound(Effect::solved),
                   after(300ms, {releaseView(), openDoor()})},
      })});
}

}  // namespace latchkey
