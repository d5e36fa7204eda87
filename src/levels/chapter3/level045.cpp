#include <array>
#include <optional>

#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr int wheelCount = 5;
/// Each leg of a wheel's lift along its groove, and its drop into the cradle.
constexpr Time leg = 200ms;

/// One end of a run of four cradles: the wheel standing there is lifted by way of two points in the wall's
/// groove and set down at the run's other end, while the three wheels between roll one cradle towards the end
/// it left, the nearest fastest.
struct RunEnd {
  int cradle;
  const char* firstPoint;
  const char* secondPoint;
  int landing;
};

// The lapis groove runs over cradles 1 to 4, the turquoise one over 2 to 5. When a wheel stands on a cradle
// that ends both runs' ends, the later row wins; the middle cradle ends neither.
constexpr std::array<RunEnd, 4> runEnds{{
    {1, "s1", "s2", 4},
    {4, "s2", "s1", 1},
    {2, "g1", "g2", 5},
    {5, "g2", "g1", 2},
}};

Clip cradle(const Place& place, int number) { return place["d" + std::to_string(number)]; }
Clip wheel(const Place& place, int number) { return place["m" + std::to_string(number)]; }

/// Every wheel stands in the cradle of its own size.
bool inOrder(const Place& place) {
  for (int k = 1; k <= wheelCount; ++k) {
    if (!cradle(place, k).overlaps(wheel(place, k))) return false;
  }
  return true;
}

/// The wheel on the given cradle, if one stands there.
std::optional<Clip> wheelOn(const Place& place, int number) {
  for (int k = 1; k <= wheelCount; ++k) {
    if (cradle(place, number).overlaps(wheel(place, k))) return wheel(place, k);
  }
  return std::nullopt;
}

/// Lifts the tapped wheel to the other end of its run. `settled` runs once, when it has come to rest.
void roll(const Place& place, const Clip& tapped, const Action& settled) {
  const RunEnd* run = nullptr;
  for (const RunEnd& end : runEnds) {
    if (cradle(place, end.cradle).overlaps(tapped)) run = &end;
  }
  if (!run) return;

  Scope& scope = place.visit.scope;
  place.visit.stage.lockInput();
  const int towards = run->landing > run->cradle ? 1 : -1;
  const Point landing = cradle(place, run->landing).position();
  const Point second = place[run->secondPoint].position();
  scope.glide(tapped, place[run->firstPoint].position(), leg, [=, &scope, from = *run] {
    scope.glide(tapped, second, leg, [=, &scope] {
      for (int i = 1; i <= 3; ++i) {
        const std::optional<Clip> shifted = wheelOn(place, from.cradle + towards * i);
        if (!shifted) continue;
        const double to = cradle(place, from.cradle + towards * (i - 1)).position().x;
        // Each arrival sets the lifted wheel down afresh from where it is, so it rests after the slowest.
        scope.tween(*shifted, {{&Pose::x, to}}, leg + 100ms * (i - 1),
                    [=, &scope] { scope.glide(tapped, landing, leg, settled); });
      }
    });
  });
}

}  // namespace

// The hall of the rolling stones. Five stone wheels stand on a bench in cradles cut for five sizes, and a
// ring of each cradle's size is carved below it. A wheel at an end of the lapis or the turquoise groove is
// lifted along it to the groove's other end, as a tablet between the grooves shows; once every wheel stands
// in the cradle that fits it, the door opens.
void hallOfTheRollingStones(Room& room) {
  const Flag solved;

  room.extra("m1", {
                       skipWhen(solved, "a3"),
                       exitButton(Exit::withDoorSound),
                   });

  const Step arm = [solved](const Place& place) {
    if (solved()) {
      place.clip.setTakesInput(false);
      return;
    }
    const Clip door = place.visit.room["m1"];
    const Action settled = [=] {
      place.visit.stage.unlockInput();
      if (!inOrder(place)) return;
      solved.set();
      place.clip.setTakesInput(false);
      place.visit.stage.lockInput();
      place.visit.scope.after(400ms, [door] { door.playFrom(3); });
    };
    for (int k = 1; k <= wheelCount; ++k) {
      const Clip tapped = wheel(place, k);
      tapped.onClick([=] { roll(place, tapped, settled); });
    }
  };
  room.extra("m2", {arm});
}

}  // namespace latchkey
