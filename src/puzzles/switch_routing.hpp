#pragma once

// Balls of four colours roll one at a time from a start along a track with two switches of three positions
// each, to one of five ends. A series brings each colour once; four lives, and the lamps that right balls
// light are the same that wrong balls put out. This is the board's rules alone; the room moves the clips.

#include <array>
#include <vector>

#include "stage/scene.hpp"

namespace latchkey {

/// Where the board's markers stand, in the coordinates of the balls' container.
struct RoutingTrack {
  Point start, firstSwitch, secondSwitch;
  /// The ends, by number: 3 and 7 past the second switch, 4 and 5 past the first, 6 the drain.
  std::array<Point, 8> ends;
};

class SwitchRouting {
 public:
  /// Units a ball rolls on each frame.
  static constexpr double speed = 6;
  static constexpr int lives = 4;
  /// The end that no colour goes to.
  static constexpr int drain = 6;

  /// `targets[c]` is the end of colour c, 1 to 4.
  SwitchRouting(RoutingTrack track, std::array<int, 5> targets) : track_(track), targets_(targets) {}

  /// A new game: everything back to its start, whatever a game before left, and the first ball at the start.
  void start(const std::vector<int>& order);
  /// The next ball. After four balls a series starts afresh in the given order, and `newSeries` says so.
  void nextBall(const std::vector<int>& order);
  bool newSeries() const { return newSeries_; }

  /// A switch goes 1, 2, 3 and back to 1. Its position counts when a ball reaches it.
  void turnFirst() { first_ = first_ % 3 + 1; }
  void turnSecond() { second_ = second_ % 3 + 1; }
  int first() const { return first_; }
  int second() const { return second_; }

  /// One frame of rolling. Returns the end that the ball has just reached, or 0.
  int roll();

  /// What a ball at an end did to the lamps.
  struct Verdict {
    bool right = false;
    /// Lit if right, else put out for good.
    int lamp = 0;
  };
  /// Judges the ball at the end. It counts only while the board is `live`.
  Verdict judge(int end, bool live);

  bool solved() const { return solved_; }
  /// No lives left: the board stands still until it is started again.
  bool stopped() const { return livesLeft_ <= 0 && !solved_; }
  int colour() const { return colour_; }
  Point ball() const { return ball_; }
  /// The counter's figure: 6, 5, 4, 3 in the first series, then 2, 5, 4, 3.
  int counter() const { return counter_; }
  int livesLeft() const { return livesLeft_; }

 private:
  enum class Stretch { none, toFirst, fromFirst, fromSecond };

  void resetSeries(const std::vector<int>& order);
  bool reach(double& coordinate, double goal, double direction);

  RoutingTrack track_;
  std::array<int, 5> targets_;
  std::vector<int> order_;
  int first_ = 1, second_ = 1;
  int firstTaken_ = 0, secondTaken_ = 0;
  int balls_ = 0, livesLeft_ = lives, lamps_ = 0, counter_ = 6;
  std::array<bool, 5> home_{};
  int colour_ = 0;
  Point ball_{};
  Stretch stretch_ = Stretch::none;
  bool newSeries_ = false, solved_ = false;
};

}  // namespace latchkey
