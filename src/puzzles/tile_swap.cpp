/*
 * Plays a board on which two tiles glide into each other's places and then exchange pictures. Each
 * run of the step makes a session with its own copy of the board, so moves never change the rules
 * passed in. A tap is turned into a new selection by TileBoard::tap; once that holds two tiles,
 * input is locked, the clips glide, and finishMove swaps the layout, unlocks input and tests the
 * goal.
 */
#include "puzzles/tile_swap.hpp"

#include <algorithm>

namespace latchkey {
namespace {

size_t indexOf(int tile) { return static_cast<size_t>(tile - 1); }

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(TileSwap rules, const Place& place)
      : rules_(std::move(rules)),
        place_(place),
        tiles_(place.numbered(rules_.prefix, rules_.board.layout.size())) {}

  void start() {
    showBoard();
    int number = 0;
    // The handlers share ownership of the session; nothing else keeps it once the step has
    // returned.
    for (const Clip& tile : tiles_) tile.onClick([self = shared_from_this(), n = ++number] { self->tap(n); });
  }

 private:
  void tap(int tile) {
    selection_ = rules_.board.tap(selection_, tile);
    showBoard();
    if (selection_.size() < 2) return;

    const Clip one = tiles_[indexOf(selection_[0])];
    const Clip other = tiles_[indexOf(selection_[1])];
    // Both places are read before either glide starts, since the callback needs them to put the
    // clips back.
    const Point oneHome = one.position();
    const Point otherHome = other.position();
    place_.visit.stage.lockInput();
    place_.visit.scope.glide(one, otherHome, 400ms);
    place_.visit.scope.glide(other, oneHome, 400ms, [=, self = shared_from_this()] {
      // The clips go home; it is their pictures that have changed places.
      one.moveTo(oneHome);
      other.moveTo(otherHome);
      self->finishMove();
    });
  }

  void finishMove() {
    rules_.board.swap(selection_[0], selection_[1]);
    selection_.clear();
    showBoard();
    // Input is released before the goal is tested, so the tail starts unlocked and must take the
    // lock itself if it needs one.
    place_.visit.stage.unlockInput();
    if (!rules_.board.solved() || !rules_.gates()) return;
    for (const Clip& tile : tiles_) tile.disarm();
    rules_.tail(place_);
  }

  void showBoard() const {
    for (size_t i = 0; i < tiles_.size(); ++i) {
      tiles_[i].show(rules_.board.layout[i]);
      tiles_[i].setGlow(std::nullopt);
    }
    for (const int tile : selection_) {
      tiles_[indexOf(tile)].setGlow(rules_.glow);
      if (rules_.board.kind == TileBoard::Kind::blankTile) break;  // The player never chose the blank.
    }
  }

  TileSwap rules_;
  Place place_;
  std::vector<Clip> tiles_;
  TileBoard::Selection selection_;
};

}  // namespace

TileBoard::Selection TileBoard::tap(const Selection& before, int tile) const {
  const auto isBlank = [this](int each) { return layout.at(indexOf(each)) == blank; };
  const std::vector<int>& beside = neighbours.at(indexOf(tile));

  if (kind == Kind::blankTile) {
    const auto gap = std::find_if(beside.begin(), beside.end(), isBlank);
    return gap != beside.end() ? Selection{tile, *gap} : Selection{};
  }
  // In the two kinds that select first, a blank cannot be the first choice.
  if (before.empty()) return isBlank(tile) ? Selection{} : Selection{tile};
  if (before[0] == tile) return {};
  const bool adjacent = std::find(beside.begin(), beside.end(), before[0]) != beside.end();
  // With 3 selected, a tap on its neighbour 4 gives {3, 4} in pair, and a tap on a tile not beside
  // it keeps {3}. In pieceToEmpty 4 must also be blank, so tapping another piece leaves 3
  // selected.
  return adjacent && (kind == Kind::pair || isBlank(tile)) ? Selection{before[0], tile} : before;
}

void TileBoard::swap(int one, int other) { std::swap(layout.at(indexOf(one)), layout.at(indexOf(other))); }

bool TileBoard::solved() const {
  // The lengths are compared too, so a goal shorter or longer than the layout is never solved.
  return std::equal(layout.begin(), layout.end(), goal.begin(), goal.end(),
                    [](int shown, int wanted) { return wanted == 0 || shown == wanted; });
}

Step tileSwap(const TileSwap& rules) {
  return [rules](const Place& place) { std::make_shared<Session>(rules, place)->start(); };
}

}  // namespace latchkey
