#include "puzzles/two_dial_lock.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace latchkey {
namespace {

/// The stage listens for touch ends under this key; a level's other touch controls use smaller ones.
constexpr int judgeKey = 100;

struct Attempt {
  /// Each dial: a touch has begun on it, so fingers over its region turn it.
  std::array<bool, 2> following{};
  std::array<bool, 2> turned{};
};

double degreesTowards(Point from, Point to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

bool covers(const Clip& region, Point at) {
  const std::vector<Rect> areas = region.hitAreas();
  return std::any_of(areas.begin(), areas.end(), [&](const Rect& area) { return area.contains(at); });
}

}  // namespace

Step twoDialLock(const TwoDialLock& rules) {
  return [rules](const Place& place) {
    if (rules.solved()) return place.clip.show(rules.openFrame);
    const int stage = place.clip.frame();
    const std::array<Clip, 2> dials{place["m1"], place["m2"]};
    const std::array<Clip, 2> regions{place["r1"], place["r2"]};
    const auto attempt = std::make_shared<Attempt>();
    Scope& scope = place.visit.scope;

    // A lift after the stage has gone, with the view closed or the stage left, judges nothing.
    const auto stillShown = [=] { return dials[0].alive() && place.clip.frame() == stage; };
    const TouchAction judge = [=, &scope](const Touch&) {
      scope.listenTouchEnd(judgeKey, {});
      attempt->following = {};
      if (!stillShown()) return;
      const bool open = attempt->turned[0] && attempt->turned[1] && dials[0]["s1"].overlaps(place["s1"]) &&
                        dials[1]["s2"].overlaps(place["s2"]);
      attempt->turned = {};
      if (open) {
        for (const Clip& dial : dials) dial.onTouch(TouchPhase::begin, {});
        rules.solved.set();
        place.clip.show(rules.openFrame);
        return;
      }
      if (rules.afterMiss != AfterMiss::keepAngles) dials[0].set(&Pose::rotation, 0);
      if (rules.afterMiss == AfterMiss::bothBack) dials[1].set(&Pose::rotation, 0);
      // Entering the stage afresh arms it again; a go-to to the frame shown would run no script.
      place.clip.show(2);
      place.clip.show(1);
    };

    // A finger counts wherever it is inside a region, over its dial or not. Dial "m1" turns its rotation-0
    // side away from the finger, dial "m2" towards it.
    const std::array<double, 2> turnBy{180, 0};
    place.clip.onTouch(TouchPhase::move, [=](const Touch& touch) {
      for (size_t k = 0; k < dials.size(); ++k) {
        if (!attempt->following.at(k) || !covers(regions.at(k), touch.at)) continue;
        attempt->turned.at(k) = true;
        dials.at(k).set(&Pose::rotation,
                        degreesTowards(dials.at(k).positionOnStage(), touch.at) + turnBy.at(k));
      }
    });
    scope.listenTouchEnd(judgeKey, {});
    for (size_t k = 0; k < dials.size(); ++k) {
      dials.at(k).setHandCursor(true);
      dials.at(k).onTouch(TouchPhase::begin, [=, &scope](const Touch&) {
        attempt->following.at(k) = true;
        scope.listenTouchEnd(judgeKey, judge);
      });
    }
  };
}

}  // namespace latchkey
