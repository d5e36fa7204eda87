#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// A bar that runs down while a puzzle is played: it moves on by one frame with every frame of the stage, and
/// the frame labelled "a2" is the end of the time. So the time allowed is its frames up to "a2", at 30 a
/// second.
class TimerBar {
 public:
  explicit TimerBar(Stage& stage) : ticks_(stage, Scope::Role::service) {}

  /// Runs the bar on from where it stands. Once it shows "a2" it stays there and `timeUp` runs, once.
  void start(const Clip& bar, Action timeUp);
  /// The bar stays where it stands.
  void stop() { ticks_.cancel(); }
  static bool outOfTime(const Clip& bar) { return bar.label() == "a2"; }

 private:
  Scope ticks_;
};

}  // namespace latchkey
