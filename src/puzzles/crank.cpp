/*
 * Lets a wheel be turned by dragging an unseen handle. A press starts the drag and listens for
 * moves and release; letGo undoes all of that, on release or when the count is reached.
 */
#include "puzzles/crank.hpp"

#include <algorithm>
#include <cmath>

namespace latchkey {
namespace {

constexpr int movesNeeded = 30;
constexpr double parkedX = -1000;

double wholeDegrees(const Clip& clip) { return std::floor(clip.pose().rotation + 0.5); }

}  // namespace

Step crank(Step tail) {
  return [tail](const Place& place) {
    Visit& visit = place.visit;
    const Clip wheel = place["wheel1"];
    const Clip handle = place["gr1"];
    const Clip marker = place["red"];
    const std::optional<Clip> rise = place.clip.find("rise");

    const Action letGo = [&visit, handle] {
      visit.stage.stopDrag();
      handle.set(&Pose::x, parkedX);
      visit.scope.listen(Gesture::move, {});
      visit.scope.listen(Gesture::release, {});
    };
    // The count is shared by the copies of this action, so it carries over from one drag to the
    // next.
    const Action turn = [=, count = std::make_shared<int>(0)] {
      const Point hub = wheel.position();
      const Point grip = handle.position();
      marker.moveTo(grip);
      const double before = wholeDegrees(wheel);
      wheel.set(&Pose::rotation, toDegrees(std::atan2(grip.y - hub.y, grip.x - hub.x)));
      *count += wholeDegrees(wheel) > before ? 1 : -1;
      // Multiplies before the integer division: with 11 frames and a count of 15, 1 + 15 * 10 / 30
      // gives frame 6. A negative count shows frame 1.
      if (rise) rise->show(1 + std::clamp(*count, 0, movesNeeded) * (rise->frameCount() - 1) / movesNeeded);
      if (*count < movesNeeded) return;
      letGo();
      tail(place);
    };
    wheel.onPress([&visit, handle, turn, letGo] {
      visit.stage.startDrag(handle);
      visit.scope.listen(Gesture::move, turn);
      visit.scope.listen(Gesture::release, letGo);
    });
  };
}

}  // namespace latchkey
