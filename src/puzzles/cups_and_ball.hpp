#pragma once

// Three cups, one ball: the game shows the ball under the first cup, shuffles the cups and lets the player
// tap the one that hides it. Three right guesses in a row win a prize; a wrong one only starts the run again.

#include <memory>

#include "puzzles/step.hpp"

namespace latchkey {

struct CupsAndBall {
  /// Set at the win.
  Flag won;
  /// Flies from "pt1" into the bar at the win.
  Item prize;
  /// Retired at the win.
  View view;
  /// How many cups have been tapped in this visit, counted from 1 to 9 and round again. It chooses the next
  /// shuffle, and it lives as long as the visit, not the game.
  std::shared_ptr<int> guesses = std::make_shared<int>(0);
};

/// The game's stage: cups "m1" to "m3" on places "g1" to "g3", turning points "r1" to "r6", the ball (frames
/// 1 to 3 under the cup on that place, 4 hidden) and the run's indicator "s1" (frame 1 plus the run). The
/// game starts afresh each time the stage is entered. The ball goes wherever the cup over it goes.
Step cupsAndBall(const CupsAndBall& rules);

}  // namespace latchkey
