#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

constexpr View niche{1}, shrine{2}, leverWall{3};
constexpr std::array<Item, 4> weights{Item{72}, Item{73}, Item{74}, Item{75}};
constexpr Item ankh{76};

/// The twin levers of the wall: the left one is pulled down and the right one pushed up, both at once, each
/// by a finger of its own. A lever only counts as at its stop if both have moved by then, and the first
/// finger lifted after a lever has moved decides the attempt.
struct TwinLevers {
  static constexpr int judges = 2;

  std::array<bool, 2> moved{};
  std::array<bool, 2> reached{};
  /// For each lever, where on it each finger took hold: only the height counts.
  std::array<std::map<int, double>, 2> grips;

  /// Ends the attempt: no lever follows a finger and no finger's end is judged any more.
  static void letGo(const Place& place) {
    for (int key = 0; key < judges; ++key) place.visit.scope.listenTouchEnd(key, {});
    for (const char* lever : {"b1", "b2"}) {
      if (const auto clip = place.clip.find(lever)) clip->onTouch(TouchPhase::move, {});
    }
  }
};

double heightOf(const Clip& clip) { return clip.pose().y; }

void setHeight(const Clip& clip, double y) { clip.set(&Pose::y, y); }

/// Arms both levers of the sub-clip, which lies unscaled at the stage's origin, so a finger's stage height is
/// the lever's own.
Step twinLevers(const std::shared_ptr<TwinLevers>& levers, Flag solved) {
  return [=](const Place& place) {
    const Clip leftLever = place["b1"], rightLever = place["b2"];
    const Clip leftBar = place["m1"], rightBar = place["m2"];
    const Clip leftBead = place["r1"], rightBead = place["r2"];
    const double top = heightOf(leftBar), bottom = heightOf(rightBar);
    const double beadTop = heightOf(place["f1"]), beadBottom = heightOf(place["g1"]);
    const double leftStop = heightOf(place["g2"]);

    // A bead beside each slot runs with its lever between the two marks and lights at the lever's stop.
    const auto beadFollows = [=](const Clip& bar, const Clip& bead) {
      const double y = heightOf(bar);
      if (y >= beadTop && y < beadBottom) setHeight(bead, y);
    };

    const auto moveLeft = [=](const Touch& touch) {
      const auto grip = levers->grips[0].find(touch.id);
      if (grip == levers->grips[0].end()) return;
      const double y = touch.at.y - grip->second;
      if (heightOf(leftLever) >= top && heightOf(leftLever) <= leftStop) {
        setHeight(leftLever, y);
        setHeight(leftBar, y);
        levers->moved[0] = true;
        leftBead.show(1);
      }
      if (heightOf(leftBar) > leftStop) {
        setHeight(leftBar, leftStop);
        setHeight(leftLever, leftStop);
        setHeight(leftBead, beadBottom);
        if (levers->moved[0] && levers->moved[1]) levers->reached[0] = true;
      }
      if (heightOf(leftBar) < top) {
        setHeight(leftBar, top);
        setHeight(leftLever, top);
        setHeight(leftBead, beadTop);
      }
      beadFollows(leftBar, leftBead);
      if (heightOf(leftBar) >= beadBottom) leftBead.show(2);
    };
    const auto moveRight = [=](const Touch& touch) {
      const auto grip = levers->grips[1].find(touch.id);
      if (grip == levers->grips[1].end()) return;
      const double y = touch.at.y - grip->second;
      if (heightOf(rightLever) >= top && heightOf(rightLever) <= bottom) {
        setHeight(rightLever, y);
        setHeight(rightBar, y);
        levers->moved[1] = true;
        rightBead.show(1);
      }
      if (heightOf(rightBar) > bottom) {
        setHeight(rightBar, bottom);
        setHeight(rightLever, bottom);
        setHeight(rightBead, beadBottom);
      }
      if (heightOf(rightBar) < top) {
        setHeight(rightBar, top);
        setHeight(rightLever, top);
        setHeight(rightBead, beadTop);
        if (levers->moved[0] && levers->moved[1]) levers->reached[1] = true;
      }
      beadFollows(rightBar, rightBead);
      if (heightOf(rightBar) < beadTop) rightBead.show(2);
    };

    const auto judge = [=](int lever) {
      return [=](const Touch& touch) {
        if (!levers->moved[0] && !levers->moved[1]) return;
        const bool bothAtTheirStops = levers->reached[0] && levers->reached[1];
        levers->moved = {};
        levers->grips.at(lever).erase(touch.id);
        TwinLevers::letGo(place);
        if (bothAtTheirStops) {
          place.visit.stage.lockInput();
          solved.set();
          place.clip.playFrom(3);
        } else {
          place.clip.show(2);
        }
      };
    };

    const std::array<Clip, 2> leverClips{leftLever, rightLever};
    const std::array<TouchAction, 2> moves{moveLeft, moveRight};
    for (int lever = 0; lever < 2; ++lever) {
      const Clip& clip = leverClips.at(lever);
      const TouchAction& move = moves.at(lever);
      clip.setHandCursor(true);
      clip.onTouch(TouchPhase::begin, [=](const Touch& touch) {
        levers->grips.at(lever)[touch.id] = touch.inClip.y;
        clip.onTouch(TouchPhase::move, move);
        place.visit.scope.listenTouchEnd(lever, judge(lever));
      });
    }
  };
}

}  // namespace

// The chamber of the twin levers. The niche holds an ankh of bronze and one of four bronze weights; the other
// three lie about the floor. The ankh opens the wall shrine, whose beam has four hooks, and the four weights
// hung on it pull up the slab that hides the levers. The left lever goes down and the right one up, together.
void chamberOfTheTwinLevers(Room& room) {
  const Flag ankhTurned, solved;
  const Condition ankhSet = room.used(ankh);
  const Condition beamFull = room.used({weights[0], weights[1], weights[2], weights[3], ankh});
  const auto levers = std::make_shared<TwinLevers>();

  room.extra("m4", {{pickup("pt1", weights[0]), pickup("pt2", weights[1]), pickup("pt3", weights[2])}});

  const Step nicheEmptied = when(room.taken({weights[3], ankh}), retire(niche));
  room.view(niche)
      .closed({shownUntilTaken("w", weights[3]), shownUntilTaken("a", ankh)})
      .open({pickup("pt1", weights[3], nicheEmptied), pickup("pt2", ankh, nicheEmptied)});

  // The beam fills hook by hook from the left, whichever weight is held; the full beam sinks and draws the
  // chain that lifts the slab in the lever wall. The shrine in the room shows how far it has gone.
  const Step hangWeight = [=](const Place& place) {
    Visit& visit = place.visit;
    const std::optional<Item> held = visit.inventory.selected();
    if (!held || *held < weights[0] || *held > ankh) return;
    const auto hook = std::find_if(weights.begin(), weights.end(),
                                   [&](Item mark) { return !visit.marks.used.contains(mark); });
    if (hook == weights.end()) return;
    visit.marks.used.insert(*hook);
    visit.inventory.remove(*held);
    if (*hook == weights.back()) {
      visit.views.enlist(leverWall);
      visit.views.retire(shrine);
    }
    visit.stage.lockInput();
    const Clip picture = place["s" + std::to_string(hook - weights.begin() + 1)];
    visit.scope.tween(picture, {{&Pose::alpha, 1}}, 400ms, [=, &visit] {
      visit.stage.unlockInput();
      if (!beamFull()) return;
      visit.stage.lockInput();
      visit.room["m3"]["d1"].playFrom(1);
      place.view.playFrom(3);
    });
  };
  const Step beam = [=](const Place& place) {
    for (size_t k = 0; k < weights.size(); ++k) {
      place["s" + std::to_string(k + 1)].set(&Pose::alpha,
                                             place.visit.marks.used.contains(weights.at(k)) ? 1 : 0);
    }
    tap("mc3", hangWeight)(place);
  };
  room.view(shrine)
      .closed([=](const Place& place) {
        place["r1"].show(beamFull() ? 4 : ankhTurned() ? 3 : ankhSet() ? 2 : 1);
      })
      .on("a3", {})
      .stages({useAndReveal("mc1", ankh, {"d1", 400ms}), tapOnce("mc2", ankhTurned), beam});

  // The slab rises in the room while the beam sinks; the levers' hotspot wakes when it is up.
  const Step slabRises =
      inChild("d1", onFrame("a2", {[](const Place& place) { place.visit.views.arm(); }, unlock()}));
  const Step goThrough = [=](const Place& place) {
    place.visit.views.retire(leverWall);
    place.visit.views.release();
    place.visit.sound.play(Effect::door);
    place.visit.leave();
  };
  room.lockedView(leverWall)
      .closed({TwinLevers::letGo, skipWhen(beamFull, 3), slabRises})
      .stages({
          {TwinLevers::letGo, [=](const Place&) { levers->moved = levers->reached = {}; },
           skipWhen(solved, "a2"), twinLevers(levers, solved)},
          {unlock(), tap("nc", goThrough)},
      });
}

}  // namespace latchkey
