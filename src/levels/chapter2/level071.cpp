#include "puzzles/item_steps.hpp"
#include "puzzles/ring_rotation.hpp"

namespace latchkey {

// The wheelhouse. The key by the door opens the locker, whose screwdriver takes the plate off the spares
// cubby; its pin goes into the door's compass rose, and the rose's twelve points must be turned round, three
// at a time, to the sockets that name them.
void wheelhouse(Room& room) {
  constexpr View locker{1}, sparesPlate{2}, door{3};
  constexpr Item screwdriver{151}, rosePin{152}, key{153};
  const Flag solved;

  room.extra("m4", {pickup("pt1", key)});
  room.lockedView(locker)
      .closed({skipWhen(room.used(key), 3), use("mc1", key, {unlockHotspot(locker), show(3)})})
      .stages({pickup("pt1", screwdriver, retire(locker))});
  room.view(sparesPlate)
      .closed({visibleWhen("plate", !room.used(screwdriver)), visibleWhen("cubby", room.used(screwdriver))})
      .stages({use("mc1", screwdriver), pickup("pt1", rosePin, retire(sparesPlate))});

  const Condition pinIn = room.used(rosePin);
  std::array<int, Ring::pieces> goal{};
  const std::vector<int> rose = room.numbers("rose");
  std::copy_n(rose.begin(), std::min(rose.size(), goal.size()), goal.begin());
  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed([pinIn](const Place& place) { place["r1"].show(pinIn() ? 2 : 1); })
      .stages({
          useAndReveal("mc1", rosePin, {"d2", 400ms}),
          {showClose(), tap("mc2", show(3))},
          {zoomedIn(2),
           ringRotation({
               .start = {1, 2, 3, 2, 4, 1, 1, 3, 4, 2, 4, 3},
               .goal = goal,
               .waypoints =
                   {{{13, 14, 15}, {16, 17, 18}, {19, 20, 21}, {23, 24, 22}, {26, 27, 25}, {28, 29, 30}}},
               .tail = {set(solved), lock(), retire(door), sound(Effect::solved), after(300ms, openDoor())},
           })},
      });
}

}  // namespace latchkey
