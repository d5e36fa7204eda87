#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// The tiles "m1", "m2", ..., each turned a quarter clockwise by a tap. They start as the art places them.
struct RotationTiles {
  /// Each -90, 0, 90 or 180.
  std::vector<int> targets;
  Condition gates;
  Step tail;
};

/// The tiles are tested after every turn, and at no other time.
Step rotationTiles(const RotationTiles& rules);

}  // namespace latchkey
