/*
 * Plays a knight's tour by taps: Tour keeps the knight's cell and the cells it has left, and
 * Session draws them on the clips. A tap on the knight marks the jumps, and a tap on a mark glides
 * the piece there before Tour is updated. The marks exist only as clip frames, so the latest
 * redraw decides which taps count as jumps. The click handlers share ownership of the Session,
 * which keeps it alive after start() returns.
 */
#include "puzzles/knights_tour.hpp"

#include <cstdlib>

namespace latchkey {
namespace {

constexpr int freeLook = 1;
constexpr int visitedLook = 2;
constexpr int knightLook = 4;
constexpr int markedLook = 5;
constexpr int centreCell = 13;

// Cells count from 1, hence the subtraction: cell 13 lies in row 2, column 2, both counted from 0.
int rowOf(int cell) { return (cell - 1) / Tour::side; }
int columnOf(int cell) { return (cell - 1) % Tour::side; }

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(const Place& place, Step deadEnd, Step tail)
      : place_(place), cells_(place.numbered("m", Tour::cellCount)), deadEnd_(deadEnd), tail_(tail) {}

  void start() {
    showBoard([](int) { return false; });
    for (int cell = 1; cell <= Tour::cellCount; ++cell) {
      clipOf(cell).onClick([self = shared_from_this(), cell] { self->tap(cell); });
    }
  }

 private:
  const Clip& clipOf(int cell) const { return cells_.at(static_cast<size_t>(cell - 1)); }

  void tap(int cell) {
    if (cell == tour_.knight()) {
      clipOf(cell).raise();
      showBoard([this](int each) { return tour_.canJumpTo(each); });
      if (tour_.stuck()) end(deadEnd_);
    } else if (clipOf(cell).frame() == markedLook) {
      // Tour still has the knight on its old cell during the glide, so a second jump must not
      // start before hop() unlocks.
      place_.visit.stage.lockInput();
      showBoard([cell](int each) { return each == cell; });
      hop(tour_.hopsTo(cell), 0, clipOf(tour_.knight()).position());
    }
  }

  // Moves the old cell's own clip, one glide for each call, and calls itself from the glide's end
  // until the hops run out. The clip then goes back to its home and the redraw gives the knight's
  // look to the target cell.
  void hop(const std::vector<int>& hops, size_t done, Point home) {
    const Clip& knight = clipOf(tour_.knight());
    if (done < hops.size()) {
      place_.visit.scope.glide(knight, clipOf(hops[done]).position(), 200ms,
                               [=, self = shared_from_this()] { self->hop(hops, done + 1, home); });
      return;
    }
    place_.visit.stage.unlockInput();
    knight.moveTo(home);
    // From here on `knight` is still the old cell's clip, while tour_.knight() names the new cell.
    // Moving the clip home does not depend on this order, but raising the right clip does.
    tour_.jumpTo(hops.back());
    clipOf(tour_.knight()).raise();
    showBoard([](int) { return false; });
    if (tour_.solved()) end(tail_);
  }

  void showBoard(const std::function<bool(int)>& marked) const {
    for (int cell = 1; cell <= Tour::cellCount; ++cell) {
      clipOf(cell).show(cell == tour_.knight() ? knightLook
                        : tour_.visited(cell)  ? visitedLook
                        : marked(cell)         ? markedLook
                                               : freeLook);
    }
  }

  void end(const Step& ending) const {
    for (const Clip& cell : cells_) cell.setVisible(false);
    ending(place_);
  }

  Place place_;
  std::vector<Clip> cells_;
  Step deadEnd_;
  Step tail_;
  Tour tour_;
};

}  // namespace

// Only legs of 1 and 2 multiply to 2. From 25 to 14 the differences are -2 rows and -1 column, so
// the jump is allowed; the knight's own cell gives 0.
bool Tour::canJumpTo(int cell) const {
  return !visited(cell) &&
         std::abs((rowOf(cell) - rowOf(knight_)) * (columnOf(cell) - columnOf(knight_))) == 2;
}

bool Tour::stuck() const {
  for (int cell = 1; cell <= cellCount; ++cell) {
    if (canJumpTo(cell)) return false;
  }
  return true;
}

// From 25 to 14 the stride is -5, which gives 20, 15 and then 14.
std::vector<int> Tour::hopsTo(int cell) const {
  // Halving rounds the short leg of the jump away and leaves one step of the long one.
  const int stride = (rowOf(cell) - rowOf(knight_)) / 2 * side + (columnOf(cell) - columnOf(knight_)) / 2;
  return {knight_ + stride, knight_ + 2 * stride, cell};
}

void Tour::jumpTo(int cell) {
  visited_.insert(knight_);
  knight_ = cell;
}

// The knight's present cell is not in visited_, so a full tour counts 24 there.
bool Tour::solved() const { return knight_ == centreCell && visited_.size() == cellCount - 1; }

Step knightsTour(Step deadEnd, Step tail) {
  return [=](const Place& place) { std::make_shared<Session>(place, deadEnd, tail)->start(); };
}

}  // namespace latchkey
