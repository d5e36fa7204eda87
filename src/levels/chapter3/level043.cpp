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

/// The pieces `prefix`1 to 8 lie about the room, to be dragged one at a time onto the wheel of `jar`. A piece
/// that fits vanishes into the jar; any other goes back where it lay. `done` runs after every drop. A press
/// while a piece is still held, its release lost, first sends that piece back through `letGo`, which both
/// jars share.
Step piecesOf(const std::string& prefix, int neckOn, const Action& done,
              const std::shared_ptr<Action>& letGo) {
  return [=](const Place& place) {
    const Clip jar = place.clip;
    Scope& scope = place.visit.scope;
    Stage& stage = place.visit.stage;
    for (int number = 1; number <= 8; ++number) {
      const Clip piece = place.visit.room[prefix + std::to_string(number)];
      const Point home = piece.position();
      const Action drop = [=, &scope, &stage] {
        *letGo = {};
        stage.stopDrag();
        scope.listen(Gesture::move, {});
        scope.listen(Gesture::release, {});
        if (piece.overlaps(jar["ss"])) {
          for (const Fit& fit : fitsWithNeckOn(neckOn)) {
            if (fit.stage != jar.frame() || fit.piece != number) continue;
            piece.setVisible(false);
            jar.show(fit.next);
            break;
          }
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
// the shelf. Built up on their wheels from the foot to the stopper, each piece sitting on the one below it,
// the two jars open the door.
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
  room.extra("m2", {[=](const Place& place) { piecesOf("n", 9, test.boundTo(place), letGo)(place); }});
  room.extra("m1", {[=](const Place& place) { piecesOf("r", 10, test.boundTo(place), letGo)(place); }});
}

}  // namespace latchkey
