#pragma once

#include <array>

#include "puzzles/step.hpp"

namespace latchkey {

/// A cover held by four parts that a tool removes in any order. The tool goes with the last of them.
struct ScrewPanel {
  /// The parts are prefix1 to prefix4.
  std::string prefix;
  Item tool;
  /// Where a removed part falls to, in the units of the clip that holds it.
  double dropY = 0;
  std::array<Flag, 4> removed = {};

  Condition open() const { return removed[0] && removed[1] && removed[2] && removed[3]; }
};

/// Leads to the next stage once the panel is open.
Step screwPanel(const ScrewPanel& rules);

}  // namespace latchkey
