#include <algorithm>

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

/// Where the sun waits while nobody drags it: out of sight, and out of reach.
constexpr double restingX = -500;

/// The sun on the door's track follows a finger held on it, kept inside the track, until it touches its
/// resting place in the hills.
Step rollTheSun(Flag solved, Step tail) {
  return [=](const Place& place) {
    const Clip sun = place["ball1"];
    const Clip proxy = place["red"];
    const Clip hills = place["dopen"];
    const double left = place["r1"].position().x, right = place["r2"].position().x;
    const double top = place["r3"].position().y, bottom = place["r4"].position().y;
    Scope& scope = place.visit.scope;
    Stage& stage = place.visit.stage;

    const auto letGo = [=, &scope, &stage] {
      scope.listen(Gesture::move, {});
      scope.listen(Gesture::release, {});
      stage.stopDrag();
      if (proxy.alive()) proxy.moveTo({restingX, proxy.position().y});
    };
    const Action follow = [=] {
      if (!sun.alive()) return letGo();
      const Point to = proxy.position();
      sun.moveTo({std::min(std::max(to.x, left), right), std::min(std::max(to.y, top), bottom)});
      if (!sun["ss"].overlaps(hills["ss"])) return;
      letGo();
      solved.set();
      tail(place);
    };
    sun.onPress([=, &scope, &stage] {
      stage.startDrag(proxy);
      scope.listen(Gesture::move, follow);
      scope.listen(Gesture::release, letGo);
    });
  };
}

}  // namespace

// The scarab chamber. A bronze scarab lies buried in the sand before the sphinx. Set into the hollow at the
// foot of the door's carved track, it holds up the sun, and rolled along the track into the notch between
// the hills, the sun opens the door.
void scarabChamber(Room& room) {
  constexpr View sand{1}, door{2};
  constexpr Item scarab{83};
  const Flag sandSwept, solved;

  room.view(sand)
      .changedWhen(sandSwept)
      .on(3, shownUntilTaken("scarabInSand", scarab))
      .stages({tapOnce("mc1", sandSwept), pickup("pt1", scarab, retire(sand))});

  // The door's look in the room shows the sun in the hills once it has been rolled there. Its panel is done
  // with once the sun is home: the open doorway is the exit, and nothing over it may lead back to the panel.
  room.view(door)
      .closed(inChild("dor", when(solved, show("a3"))))
      .stages({
          useAndReveal("mc1", scarab, {"s1", 400ms}),
          rollTheSun(solved, {lock(), retire(door), after(400ms, {releaseView(), openDoor()})}),
      })
      .on("a3", exitButton(Exit::withDoorSound));
}

}  // namespace latchkey
