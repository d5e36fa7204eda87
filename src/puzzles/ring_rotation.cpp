/*
 * Fills the piece clips from the start layout and lets each rotator send its three pieces along.
 * The layout lives in a shared Ring and the clips only display it: pieces glide under the input
 * lock, the third landing changes the Ring, and the clips then jump home with new looks. The goal
 * is tested after a completed move only.
 */
#include "puzzles/ring_rotation.hpp"

#include <memory>

namespace latchkey {
namespace {

constexpr Time flight = 400ms;

}  // namespace

void Ring::turn(int rotator) {
  const auto& [a, b, c] = triangles.at(static_cast<size_t>(rotator - 1));
  // All three looks are read first, because each write below overwrites a look that another corner
  // still needs.
  const int atA = look(a);
  const int atB = look(b);
  const int atC = look(c);
  looks_.at(static_cast<size_t>(a - 1)) = atC;
  looks_.at(static_cast<size_t>(b - 1)) = atA;
  looks_.at(static_cast<size_t>(c - 1)) = atB;
}

Step ringRotation(const RingRotation& rules) {
  return [rules](const Place& place) {
    const auto ring = std::make_shared<Ring>(rules.start);
    const std::vector<Clip> pieces = place.numbered("m", Ring::pieces);
    std::vector<Point> homes;
    for (size_t k = 0; k < pieces.size(); ++k) {
      pieces[k].show(ring->look(static_cast<int>(k) + 1));
      homes.push_back(pieces[k].position());
    }
    const std::vector<Clip> rotators = place.numbered("r", Ring::rotators);
    for (size_t k = 0; k < rotators.size(); ++k) {
      rotators[k].onClick([=, rotator = static_cast<int>(k) + 1] {
        Visit& visit = place.visit;
        visit.stage.lockInput();
        const auto& triangle = Ring::triangles.at(k);
        // The move ends once, when the last of its three flights lands.
        const auto landed = std::make_shared<int>(0);
        const Action land = [=, &visit] {
          if (++*landed < 3) return;
          ring->turn(rotator);
          for (const int piece : triangle) {
            const auto index = static_cast<size_t>(piece - 1);
            // The clip goes back to its own home and takes the look that arrived, so homes and
            // piece numbers stay matched for the next move.
            pieces[index].moveTo(homes[index]);
            pieces[index].show(ring->look(piece));
          }
          visit.stage.unlockInput();
          if (*ring != Ring(rules.goal)) return;
          for (const Clip& button : rotators) button.disarm();
          rules.tail(place);
        };
        for (size_t n = 0; n < triangle.size(); ++n) {
          const auto from = static_cast<size_t>(triangle[n] - 1);
          // The modulo closes the triangle: in {3, 11, 12}, piece 12 at n = 2 flies to the home of
          // piece 3.
          const auto to = static_cast<size_t>(triangle[(n + 1) % 3] - 1);
          const Point via = place["m" + std::to_string(rules.waypoints[k][n])].position();
          visit.scope.glide(pieces[from], via, homes[to], flight, land);
        }
      });
    }
  };
}

}  // namespace latchkey
