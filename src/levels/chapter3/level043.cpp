#include <array>
#include <memory>

#include "puzzles/room.hpp"

namespace latchkey {
namespace {

/// A piece fits a jar only on the stage that it builds on, and takes the jar to the next.
struct Fit {
  int stage;
  int piece;
  int next;
};

/// The stages of a jar on its wheel: the two halves of the foot in either order, the belly, the two handles
/// in either order, the neck, the lip and the stopper. The stage with the neck on differs between the jars.
constexpr std::array<Fit, 12> fitsWithNeckOn(int neckOn) {
  return {{{1, 1, 3},
           {2, 1, 4},
           {1, 2, 2},
           {3, 2, 4},
           {4, 3, 5},
           {5, 4, 6},
           {7, 4, 8},
           {5, 5, 7},
           {6, 5, 8},
           {8, 7, neckOn},
           {neckOn, 6, 11},
           {11, 8, 12}}};
}
constexpr int finished = 12;

/// A jar on its wheel, and the cross over it that shows when a piece set down there does not fit. The count
/// of its refusals lets only the last one hide the cross again.
struct Wheel {
  std::string jar;
  std::string cross;
  std::shared_ptr<int> refusals = std::make_shared<int>(0);
};

constexpr Time crossShows = 700ms;
constexpr double wobble = 5;
constexpr Time wobbleLeg = 70ms;

/// A piece was set down on the wheel and did not fit: the jar rocks on it and the cross shows for a moment.
void refuse(Scope& scope, const Place& place, const Wheel& wheel) {
  const Clip jar = place.visit.room[wheel.jar];
  const Clip cross = place.visit.room[wheel.cross];
  cross.show(2);
  scope.after(crossShows, [cross, refusals = wheel.refusals, which = ++*wheel.refusals] {
    if (which == *refusals) cross.show(1);
  });
  scope.tween(jar, {{&Pose::rotation, wobble}}, wobbleLeg, [&scope, jar] {
    scope.tween(jar, {{&Pose::rotation, -wobble}}, 2 * wobbleLeg, [&scope, jar] {
      scope.tween(jar, {{&Pose::rotation, 0}}, wobbleLeg);
    });
  });
}

/// The pieces `prefix`1 to 8 lie about the room, to be dragged one at a time onto the wheel of `own`. A
/// piece that fits vanishes into the jar; any other goes back where it lay, and the wheel it was set down
/// on, its own or the `other`, refuses it. `done` runs after every drop. A press while a piece is still
/// held, its release lost, first sends that piece back through `letGo`, which both jars share.
Step piecesOf(const std::string& prefix, int neckOn, const Wheel& own, const Wheel& other, const Action& done,
              const std::shared_ptr<Action>& letGo) {
  return [=](const Place& place) {
    const Clip jar = place.visit.room[own.jar];
    const Clip otherJar = place.visit.room[other.jar];
    Scope& scope = place.visit.scope;
    Stage& stage = place.visit.stage;
    // A piece is set down anywhere over a wheel, which itself takes no taps.
    for (const Clip& each : {jar, otherJar}) each["ss"].setTakesInput(false);
    place.visit.room[own.cross].show(1);
    for (int number = 1; number <= 8; ++number) {
      const Clip piece = place.visit.room[prefix + std::to_string(number)];
      const Point home = piece.position();
      const Action drop = [=, &scope, &stage] {
        *letGo = {};
        stage.stopDrag();
        scope.listen(Gesture::move, {});
        scope.listen(Gesture::release, {});
        if (piece.overlaps(jar["ss"])) {
          bool fitted = false;
          for (const Fit& fit : fitsWithNeckOn(neckOn)) {
            if (fit.stage != jar.frame() || fit.piece != number) continue;
            piece.setVisible(false);
            jar.show(fit.next);
            fitted = true;
            break;
          }
          if (!fitted) refuse(scope, place, own);
        } else if (piece.overlaps(otherJar["ss"])) {
          refuse(scope, place, other);
        }
        piece.moveTo(home);
        done();
      };
      piece.onPress([=, &scope, &stage] {
        if (const Action stillHeld = *letGo) {
          stage.stopDrag();
          stillHeld();
        }
        *letGo = [piece, home] { piece.moveTo(home); };
        scope.listen(Gesture::move, [=, &stage] { stage.startDrag(piece); });
        scope.listen(Gesture::release, drop);
      });
    }
  };
}

}  // namespace

// The potter's workshop. The pieces of two jars lie on the mats, and a finished jar of each kind stands on
// the shelf, set out in its layers. Built up on their wheels from the foot to the stopper, each piece sitting
// on the one below it, the two jars open the door; a piece that does not fit yet rocks the jar and is sent
// back.
void pottersWorkshop(Room& room) {
  const Flag solved;

  room.extra("m3", {skipWhen(solved, "a2"), exitButton(Exit::withDoorSound)});

  const Clip amphora = room.clip()["m1"], oilJar = room.clip()["m2"], door = room.clip()["m3"];
  const Step test = [=](const Place& place) {
    if (solved() || amphora.frame() != finished || oilJar.frame() != finished) return;
    solved.set();
    place.visit.stage.lockInput();
    place.visit.scope.after(300ms, [door] { door.playFrom(2); });
  };
  const auto letGo = std::make_shared<Action>();
  const Wheel tallWheel{"m1", "no1"}, oilWheel{"m2", "no2"};
  room.extra("m2", {[=](const Place& place) {
               piecesOf("n", 9, oilWheel, tallWheel, test.boundTo(place), letGo)(place);
             }});
  room.extra("m1", {[=](const Place& place) {
               piecesOf("r", 10, tallWheel, oilWheel, test.boundTo(place), letGo)(place);
             }});
}

}  // namespace latchkey
