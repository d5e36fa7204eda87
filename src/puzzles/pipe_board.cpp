/*
 * Lets the player join paired outlets with lines of pipe cells. PipeLayout answers which cells
 * touch and which outlets belong together; PipeBoard keeps a look for each cell, and for the line
 * being drawn its first outlet and its head. Session hands each tap to the board, copies the looks
 * to the clips and runs the tail when the board is solved. Its click handlers share ownership of
 * it, so it outlives start().
 */
#include "puzzles/pipe_board.hpp"

#include <algorithm>

namespace latchkey {

// The looks are sized by this count and indexed by cell - 1, so the cells in the rows must be
// numbered from 1 without gaps.
int PipeLayout::cellCount() const {
  int count = 0;
  for (const auto& row : rows) count += static_cast<int>(row.size());
  return count;
}

bool PipeLayout::isOutlet(int cell) const { return partner(cell).has_value(); }

std::optional<int> PipeLayout::partner(int cell) const {
  for (const Pair& pair : pairs) {
    if (pair.first == cell) return pair.second;
    if (pair.second == cell) return pair.first;
  }
  return std::nullopt;
}

int PipeLayout::lookOf(int outlet) const {
  for (const Pair& pair : pairs) {
    if (pair.first == outlet || pair.second == outlet) return pair.look;
  }
  return 0;
}

std::vector<int> PipeLayout::neighbours(int cell) const {
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto found = std::ranges::find(rows[row], cell);
    if (found == rows[row].end()) continue;
    const auto column = static_cast<size_t>(found - rows[row].begin());
    std::vector<int> cells;
    const auto add = [&](size_t atRow, size_t atColumn) {
      // The column is checked against the row it falls in, so rows may differ in length.
      if (atRow >= rows.size() || atColumn >= rows[atRow].size()) return;
      const int other = rows[atRow][atColumn];
      if (!isOutlet(other)) cells.push_back(other);
    };
    add(row, column + 1);
    add(row, column - 1);  // Wraps to a huge index at the left edge, which add() leaves out.
    // In the top row this index wraps as well and is left out the same way.
    add(row - 1, column);
    add(row + 1, column);
    return cells;
  }
  return {};
}

PipeBoard::PipeBoard(PipeLayout layout)
    : layout_(std::move(layout)), looks_(static_cast<size_t>(layout_.cellCount()), emptyLook) {}

void PipeBoard::tap(int cell) {
  if (!drawing_) {
    if (layout_.isOutlet(cell)) {
      drawing_ = head_ = cell;
      looks_.at(static_cast<size_t>(cell - 1)) = litLook;
    }
    return;
  }
  if (!layout_.isOutlet(cell)) {
    if (beside(head_, cell) && look(cell) == emptyLook) {
      // A pipe cell takes the look of the pair whose outlet began the line.
      looks_.at(static_cast<size_t>(cell - 1)) = layout_.lookOf(*drawing_);
      head_ = cell;
    } else {
      clear();
    }
  } else if (cell == layout_.partner(*drawing_)) {
    // Asked from the partner's side because neighbours() lists no outlets: with the arguments
    // swapped this would never hold. For the same reason two outlets that touch cannot be joined
    // directly.
    if (beside(cell, head_)) {
      looks_.at(static_cast<size_t>(cell - 1)) = litLook;
      drawing_.reset();
    }
  } else {
    // Reached by the outlet that the line began at, or by one of another pair.
    clear();
  }
}

// Two lit ends are proof of a line, since the partner lights only when the head has come beside
// it.
bool PipeBoard::solved() const {
  return std::ranges::all_of(layout_.pairs, [this](const PipeLayout::Pair& pair) {
    return look(pair.first) == litLook && look(pair.second) == litLook;
  });
}

// head_ keeps its old value, as it is read only while drawing_ is set and each new line sets both.
void PipeBoard::clear() {
  std::ranges::fill(looks_, emptyLook);
  drawing_.reset();
}

bool PipeBoard::beside(int cell, int other) const {
  const std::vector<int> cells = layout_.neighbours(cell);
  return std::ranges::find(cells, other) != cells.end();
}

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(const Place& place, const PipeLayout& layout, Step tail)
      : place_(place),
        cells_(place.numbered("m", static_cast<size_t>(layout.cellCount()))),
        board_(layout),
        tail_(std::move(tail)) {}

  void start() {
    int cell = 1;
    for (const Clip& clip : cells_) {
      clip.onClick([self = shared_from_this(), cell] { self->tap(cell); });
      ++cell;
    }
  }

 private:
  void tap(int cell) {
    board_.tap(cell);
    // Redraws the whole board, because a single tap can empty it.
    for (size_t k = 0; k < cells_.size(); ++k) cells_[k].show(board_.look(static_cast<int>(k) + 1));
    if (board_.solved()) tail_(place_);
  }

  Place place_;
  std::vector<Clip> cells_;
  PipeBoard board_;
  Step tail_;
};

}  // namespace

Step pipeBoard(const PipeLayout& layout, Step tail) {
  // Each run makes a new Session, and so starts with an empty board.
  return [=](const Place& place) { std::make_shared<Session>(place, layout, tail)->start(); };
}

}  // namespace latchkey
