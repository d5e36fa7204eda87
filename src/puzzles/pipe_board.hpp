#pragma once

#include <optional>

#include "puzzles/step.hpp"

namespace latchkey {

/// Where a board's cells lie and which outlets belong together. Cells are numbered from 1; a cell that is no
/// outlet is a pipe cell.
struct PipeLayout {
  struct Pair {
    int first = 0;
    int second = 0;
    /// The frame that the pipe cells of this pair's line show.
    int look = 0;
  };

  /// The cells row by row, the top row first.
  std::vector<std::vector<int>> rows;
  std::vector<Pair> pairs;

  int cellCount() const;
  bool isOutlet(int cell) const;
  /// The other outlet of the pair, or nullopt for a pipe cell.
  std::optional<int> partner(int cell) const;
  int lookOf(int outlet) const;
  /// The pipe cells right of, left of, above and below the cell. An outlet is no cell's neighbour, so a line
  /// has at least one pipe cell and never runs through an outlet.
  std::vector<int> neighbours(int cell) const;
};

/// The rules of drawing lines between outlets. An outlet is tapped, then one free pipe cell after another
/// beside the last, then its partner next to the last one. Any other tap while a line is being drawn empties
/// the whole board, lines already joined included.
class PipeBoard {
 public:
  static constexpr int emptyLook = 1;
  static constexpr int litLook = 2;

  explicit PipeBoard(PipeLayout layout);

  void tap(int cell);
  int look(int cell) const { return looks_.at(static_cast<size_t>(cell - 1)); }
  /// While a line is being drawn.
  std::optional<int> drawing() const { return drawing_; }
  /// Every outlet is lit.
  bool solved() const;

 private:
  void clear();
  bool beside(int cell, int other) const;

  PipeLayout layout_;
  std::vector<int> looks_;
  std::optional<int> drawing_;
  int head_ = 0;
};

/// The cells "m1" ... of the place's clip show the board's looks: pipe cells their line's frame, outlets
/// frame 2 once lit. The tail runs after the tap that lights the last outlet.
Step pipeBoard(const PipeLayout& layout, Step tail);

}  // namespace latchkey
