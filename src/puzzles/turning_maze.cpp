/*
 * Turns a board by quarter turns and rolls its balls downhill, one cell at a time, until none can
 * move or all are locked home. Session drives the clips and the timing, while Maze holds the
 * rules. A turn leads to rollOn, which alternates with finishStep through a timer; input stays
 * locked from the turn until the balls rest or the maze is solved.
 */
#include "puzzles/turning_maze.hpp"

#include <algorithm>

namespace latchkey {
namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Maze maze, const Place& place, Step tail)
      : maze_(std::move(maze)),
        place_(place),
        board_(place["r1"]),
        cells_(place.at(board_).numbered("m", Maze::cellCount)),
        tail_(tail) {}

  void start() {
    for (Maze::Ball& ball : maze_.balls) {
      const auto under = [marker = board_[ball.name]["vv"]](const Clip& cell) {
        return marker.overlaps(cell);
      };
      // Cells count from 1, so a marker over cells_[0] gives cell 1. If it overlaps several, the
      // first in the list wins.
      ball.cell = static_cast<int>(std::find_if(cells_.begin(), cells_.end(), under) - cells_.begin()) + 1;
    }
    place_["rot"].onClick([self = shared_from_this()] { self->turn(90); });
    place_["rot2"].onClick([self = shared_from_this()] { self->turn(-90); });
  }

 private:
  void turn(double degrees) {
    place_.visit.stage.lockInput();
    place_.visit.scope.tween(board_, {{&Pose::rotation, board_.pose().rotation + degrees}}, 500ms,
                             [self = shared_from_this()] { self->rollOn(); });
  }

  void rollOn() {
    if (!maze_.roll(board_.pose().rotation)) return place_.visit.stage.unlockInput();
    for (const Maze::Ball& ball : maze_.balls) {
      place_.visit.scope.glide(board_[ball.name], cells_.at(static_cast<size_t>(ball.cell - 1)).position(),
                               100ms);
    }
    place_.visit.scope.after(100ms, [self = shared_from_this()] { self->finishStep(); });
  }

  void finishStep() {
    maze_.lockOne();
    for (const Maze::Ball& ball : maze_.balls) board_[ball.name].show(ball.locked ? 2 : 1);
    if (!maze_.solved()) return rollOn();
    place_.visit.stage.unlockInput();
    tail_(place_);
  }

  Maze maze_;
  Place place_;
  Clip board_;
  std::vector<Clip> cells_;
  Step tail_;
};

}  // namespace

bool Maze::roll(double rotation) {
  // At 90 the board's right side faces the bottom of the screen, so right applies; a half turn
  // takes up.
  const Passages& downhill = rotation == 0 ? down : rotation == 90 ? right : rotation == -90 ? left : up;
  // Ways are judged by the positions before the step. If 5 leads to 6 and 6 to an empty 7, the
  // ball on 6 moves and the one on 5 waits a step. A blocked way names the ball's own cell, so the
  // ball finds itself in the way and stays.
  const std::vector<Ball> before = balls;
  bool moved = false;
  for (Ball& ball : balls) {
    const int ahead = downhill.at(static_cast<size_t>(ball.cell - 1));
    const auto inTheWay = [ahead](const Ball& other) { return other.cell == ahead; };
    if (ball.locked || std::any_of(before.begin(), before.end(), inTheWay)) continue;
    ball.cell = ahead;
    moved = true;
  }
  return moved;
}

void Maze::lockOne() {
  const auto arrived = [](const Ball& ball) { return !ball.locked && ball.cell == ball.home; };
  if (const auto ball = std::find_if(balls.begin(), balls.end(), arrived); ball != balls.end())
    ball->locked = true;
}

bool Maze::solved() const { return std::all_of(balls.begin(), balls.end(), std::mem_fn(&Ball::locked)); }

Step turningMaze(const Maze& maze, Step tail) {
  return [=](const Place& place) { std::make_shared<Session>(maze, place, tail)->start(); };
}

}  // namespace latchkey
