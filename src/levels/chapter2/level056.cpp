#include "puzzles/item_steps.hpp"
#include "puzzles/ship_door.hpp"

namespace latchkey {

// The crew's quarters. The handwheel on the lower bunk opens the fresh-water valve, and the plug from the
// spares box beside the door lets the basin fill: the float key that was lost down its overflow comes up
// with the water. It opens the bunk's drawer, which holds the door's handle.
void crewQuarters(Room& room) {
  constexpr View waterValve{1}, basin{2}, lowerBunk{3}, door{4};
  constexpr Item handwheel{104}, plug{105}, floatKey{106}, doorHandle{107};
  const Flag waterOn, boltDrawn, solved;
  const SideCompartment sparesBox{.item = plug, .stage = 5};
  // Shows the first picture once the condition holds, and the second until then.
  const auto lookAfter = [](Condition done, const std::string& after, const std::string& before) -> Step {
    return {visibleWhen(after, done), visibleWhen(before, !done)};
  };

  room.view(waterValve)
      .closed({visibleWhen("s1", room.used(handwheel)), visibleWhen("s2", waterOn)})
      .stages({
          useAndReveal("mc1", handwheel, {"d2", 400ms}),
          {skipWhen(waterOn), tap("mc2", {set(waterOn), retire(waterValve), next()})},
          {},
      });

  // The basin fills only once it is plugged and the water runs, in either order.
  room.view(basin)
      .changedWhen(room.used(plug))
      .on(3, visibleWhen("s1", waterOn))
      .stages({
          {use("mc1", plug), visibleWhen("s1", waterOn)},
          skipWhen(waterOn),
          pickup("pt1", floatKey, retire(basin)),
      });

  room.view(lowerBunk)
      .closed({visibleWhen("s1", !room.taken(handwheel)), lookAfter(room.used(floatKey), "s3", "s2")})
      .stages({
          {useAndReveal("mc1", floatKey, {"d2", 400ms}), pickup("pt1", handwheel)},
          pickup("pt2", doorHandle, retire(lowerBunk)),
      });

  // Once the plug is out the box stands open and empty, and its lid no longer invites a tap.
  const auto boxLooks = [&](const std::string& opener) -> Step {
    return {lookAfter(room.taken(plug), "boxOpen", "box"), visibleWhen(opener, !room.taken(plug))};
  };
  std::vector<Step> doorStages = threeStepDoor({
      .view = door,
      .tapped = boltDrawn,
      .item = doorHandle,
      .picture = "d2",
      .solved = solved,
      .delay = 400ms,
      .beside1 = {compartmentOpener(sparesBox, 1), boxLooks("rc1")},
      .beside2 = {compartmentOpener(sparesBox, 2), boxLooks("rc2")},
  });
  doorStages.push_back(compartment(sparesBox));
  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed({lookAfter(boltDrawn, "s1", "s3"), visibleWhen("s2", room.used(doorHandle)),
               lookAfter(room.taken(plug), "s5", "s4")})
      .stages(doorStages);
}

}  // namespace latchkey
