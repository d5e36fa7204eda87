#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// One use spot that takes a set of items in any order, each into a slot of its own.
struct SlotBoard {
  std::string spot = "mc1";
  std::vector<Item> items;
  /// The k-th item's picture is the child named by this and k.
  std::string picturePrefix;
  Time fade = 400ms;
  /// Follows the last placement, and is the progress jump of a full board.
  Step whenFull = next();
};

Step slotBoard(const SlotBoard& rules);

}  // namespace latchkey
