#pragma once

#include <array>

#include "puzzles/step.hpp"

namespace latchkey {

/// The rules of a board on which balls roll downhill. Cells are numbered from 1.
struct Maze {
  static constexpr size_t cellCount = 64;
  /// For each cell, where a ball rolls to: the cell itself if something blocks the way.
  using Passages = std::array<int, cellCount>;

  struct Ball {
    /// Its clip's name.
    std::string name;
    int home = 0;
    int cell = 0;
    bool locked = false;
  };

  Passages right;
  Passages up;
  Passages left;
  Passages down;
  /// Of two balls that reach home together only the earlier in this list locks.
  std::vector<Ball> balls;

  /// Moves every free ball whose way was clear before the step by one cell, towards the bottom of a screen on
  /// which the board is turned by `rotation`. Returns whether any moved.
  bool roll(double rotation);
  /// Locks at most one ball that lies on its home.
  void lockOne();
  bool solved() const;
};

/// The board "r1" with its cells "m1" to "m64" and its balls, turned by "rot" (clockwise) and "rot2". A ball
/// starts on the cell that its marker "vv" overlaps, and shows frame 2 once it is locked.
Step turningMaze(const Maze& maze, Step tail);

}  // namespace latchkey
