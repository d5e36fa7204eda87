#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The lamp room. The key in the trimmer's bench opens the glass case, which holds the rolled lamp list: once
// unrolled, it gives each of the ship's lanterns its number. Under the canvas on the shelf the lanterns stand
// in the order in which their numbers open the door.
void lampRoom(Room& room) {
  constexpr View bench{1}, glassCase{2}, lanternShelf{3}, door{4};
  constexpr Item caseKey{149}, lampList{150};
  const Flag listUnrolled, lanternsSeen, solved;

  room.view(bench).open(pickup("pt1", caseKey, retire(bench)));
  room.view(glassCase)
      .changedWhen(room.used(caseKey))
      .on(3, shownUntilTaken("list", lampList))
      .stages({use("mc1", caseKey), pickup("pt1", lampList, retire(glassCase))});

  // The whole of the rolled list takes the tap, and goes on taking it once it is open.
  const Step unrollOnTap = [=](const Place& place) {
    place.clip.onClick(Step{set(listUnrolled), show(2)}.boundTo(place));
  };
  const Step showUnrolledInTheBar = [=](const Place& place) {
    place.visit.inventory.redraw(lampList, "items/150-open");
  };
  room.examine(lampList, PanelFrame{18}, {{skipWhen(listUnrolled), unrollOnTap}, showUnrolledInTheBar});

  room.view(lanternShelf).open(set(lanternsSeen));

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = lanternsSeen,
          .tail = {set(solved), retire(door, lanternShelf), drop(lampList), sound(Effect::solved),
                   openDoor()},
      }));
}

}  // namespace latchkey
