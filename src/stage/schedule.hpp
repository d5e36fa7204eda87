#pragma once

#include <optional>
#include <vector>

#include "stage/scope.hpp"

namespace latchkey {

/// The stage's delays, intervals and tweens, in the order in which they come due.
class Schedule {
 public:
  struct Tween {
    Clip clip;
    Pose from;
    std::vector<Goal> goals;
    Time start;
    Easing easing;
    /// Bends the way of x and y towards it, as the middle point of a quadratic curve.
    std::optional<Point> control;
  };

  struct Task {
    const Scope* owner = nullptr;
    Time due{0};
    std::optional<Time> period;
    Action action;
    std::optional<Tween> tween;
  };

  void add(Task task);
  void cancel(const Scope* owner);

  std::optional<Time> nextDue() const;
  /// Takes the first task off, or moves it on by its period, and returns what is to be called, if anything.
  Action takeNext();
  /// Whether what the first task calls can change what the stage shows.
  bool nextShows() const;
  void poseTweens(Time now) const;

  bool tweening() const;
  /// Whether anything that the player would wait for is still to come.
  bool busy() const;

 private:
  std::vector<Task> tasks_;
};

}  // namespace latchkey
