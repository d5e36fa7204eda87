#include <array>

#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr size_t stoneCount = 6;
constexpr int ibisShows = 1;
constexpr int stoneEmpty = 2;
constexpr Time hop = 200ms;

/// The ibis's way from stone k leads to stone k + 1, and from the last back to the third.
constexpr size_t hopTarget(size_t from) { return from + 1 < stoneCount ? from + 1 : 2; }

}  // namespace

// The stepping stones. A bronze tablet on the wall shows the pool's six stones and an ibis that hops across
// them, one stone a tap, leaving a print on its way. Each stone in the pool turns on its bed, and once the
// ibis has left that stone, it holds when the foot on its cap points the way the print does; ripples ring it
// then, and the ibis can hop on. With all six holding, the door swings open.
void steppingStones(Room& room) {
  constexpr View tablet{1};
  const std::array<Flag, stoneCount> hopped, holds;
  const Flag solved;
  const std::vector<int> ways = room.numbers("ways");

  // The first stone that does not hold yet is the one the ibis stands on, or has just left.
  const auto current = [=] {
    size_t k = 0;
    while (k < stoneCount && holds.at(k)()) ++k;
    return k;
  };

  room.view(tablet).stages({[=](const Place& place) {
    const std::vector<Clip> stones = place.numbered("m", stoneCount);
    const std::vector<Clip> prints = place.numbered("p", stoneCount);
    for (const Clip& stone : stones) stone.show(stoneEmpty);
    // Shown again, the ibis waits on the stone it has yet to leave for good, so that hop's print waits too.
    for (size_t k = 0; k < stoneCount; ++k) prints[k].setVisible(holds.at(k)());
    if (current() < stoneCount) stones[current()].show(ibisShows);
    for (const Clip& stone : stones) {
      stone.onClick([=, &visit = place.visit] {
        const size_t from = current();
        if (from == stoneCount) return;
        const Clip& leaving = stones[from];
        const Clip& landing = stones[hopTarget(from)];
        const Clip& print = prints[from];
        const Point home = leaving.position();
        visit.stage.lockInput();
        hopped.at(from).set();
        visit.scope.glide(leaving, landing.position(), hop, [=, &visit] {
          visit.stage.unlockInput();
          leaving.moveTo(home);
          landing.show(ibisShows);
          leaving.show(stoneEmpty);
          print.setVisible(true);
        });
      });
    }
  }});

  // Each stone wraps round, so a turn too far is mended by turning on.
  const Step turningStones = [=](const Place& place) {
    for (size_t k = 0; k < stoneCount; ++k) {
      const Clip stone = place["r" + std::to_string(k + 1)];
      const Clip ripples = place["h" + std::to_string(k + 1)];
      ripples.setVisible(holds.at(k)());
      stone.onClick([=] {
        stone.show(stone.frame() == stone.frameCount() ? 1 : stone.frame() + 1);
        if (hopped.at(k)() && stone.frame() == ways.at(k)) {
          holds.at(k).set();
          stone.disarm();
          stone.setHandCursor(false);
          ripples.setVisible(true);
        }
        if (current() < stoneCount) return;
        solved.set();
        place.visit.stage.lockInput();
        place.visit.views.retire(tablet);
        place.visit.views.close();
        after(300ms, inChild("m2", playFrom(3)))(place);
      });
    }
  };
  room.extra("m2", {{skipWhen(solved, "a2"), inParent(turningStones)}, exitButton(Exit::withDoorSound)});
}

}  // namespace latchkey
