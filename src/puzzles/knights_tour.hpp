#pragma once

#include <set>

#include "puzzles/step.hpp"

namespace latchkey {

/// The rules of the tour: cells 1 to 25, row by row. From the last corner, over every cell, to the centre.
class Tour {
 public:
  static constexpr int side = 5;
  static constexpr int cellCount = side * side;

  int knight() const { return knight_; }
  bool visited(int cell) const { return visited_.contains(cell); }
  bool canJumpTo(int cell) const;
  bool stuck() const;
  /// The three cells that a jump hops over, the target last: two straight on, then one aside.
  std::vector<int> hopsTo(int cell) const;
  void jumpTo(int cell);
  bool solved() const;

 private:
  int knight_ = cellCount;
  std::set<int> visited_;
};

/// The cells "m1" to "m25", with the frames 1 free, 2 visited, 4 knight and 5 marked. A tap on the knight
/// marks its jumps, or finds the dead end; a tap on a mark makes the jump. Both endings first hide the cells.
Step knightsTour(Step deadEnd, Step tail);

}  // namespace latchkey
