#include <memory>
#include <random>

#include "puzzles/item_steps.hpp"
#include "puzzles/memory_grid.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/step.hpp"

namespace latchkey {
namespace {

constexpr Time starsShine = 900ms;
constexpr int dark = 1;
/// The marks of the rounds.
constexpr int rightRound = 2, wrongRound = 3;

/// One show of the projector: it lives as long as the stars that it has armed, and the visit's scope ends its
/// delays.
class StarGame : public std::enable_shared_from_this<StarGame> {
 public:
  StarGame(const Place& place, Step solved)
      : place_(place),
        stars_(place.numbered("m", MemoryGrid::cells)),
        grid_([this] { return std::uniform_real_distribution<double>()(generator_); }),
        solved_(std::move(solved)) {}

  static void start(const Place& place, Step solved) {
    const auto game = std::make_shared<StarGame>(place, std::move(solved));
    // The stars' handlers keep the game, and go with the stars when the stage is left.
    for (size_t k = 0; k < game->stars_.size(); ++k) {
      game->stars_[k].onClick([game, cell = static_cast<int>(k) + 1] { game->tapped(cell); });
    }
    game->showRound();
  }

 private:
  void darken() const {
    for (const Clip& star : stars_) star.show(dark);
  }

  void showRound() {
    waiting_ = false;
    place_.visit.stage.lockInput();
    darken();
    for (const int cell : grid_.deal()) star(cell).show(grid_.look());
    const std::weak_ptr<StarGame> weak = weak_from_this();
    place_.visit.scope.after(starsShine, [weak, &stage = place_.visit.stage] {
      stage.unlockInput();
      if (const auto alive = weak.lock()) {
        alive->darken();
        alive->waiting_ = true;
      }
    });
  }

  void tapped(int cell) {
    if (!waiting_) return;
    star(cell).show(grid_.look());
    const std::optional<bool> right = grid_.tap(cell);
    if (!right) return;
    place_["r" + std::to_string(grid_.round())].show(*right ? rightRound : wrongRound);
    if (grid_.round() < MemoryGrid::rounds) return showRound();
    judge();
  }

  /// After the seventh round. A lost game leaves its marks and takes no more taps.
  void judge() {
    waiting_ = false;
    darken();
    for (const Clip& mark : place_.numbered("r", MemoryGrid::rounds)) {
      if (mark.frame() != rightRound) return;
    }
    solved_(place_);
  }

  Clip star(int cell) const { return stars_.at(static_cast<size_t>(cell) - 1); }

  Place place_;
  std::vector<Clip> stars_;
  // Every game deals the same, so that the walkthrough can be followed.
  std::mt19937 generator_{95};
  MemoryGrid grid_;
  Step solved_;
  bool waiting_ = false;
};

}  // namespace

// The planetarium. The projector throws a grid of stars onto the dome; in each of seven rounds four of them
// shine for a moment, and the player must touch four shining ones. Seven right rounds in one show open the
// projector's drawer on the door key. The door's bolt draws back at a tap.
void planetarium(Room& room) {
  constexpr View projector{1}, door{2};
  const Flag starsLearnt, boltDrawn;

  const Step play = [starsLearnt](const Place& place) {
    StarGame::start(place, {set(starsLearnt), pause(300ms, show(3))});
  };
  room.view(projector)
      .changedWhen(starsLearnt)
      .stages({
          {showClose(), skipWhen(starsLearnt, 3), tap("mc1")},
          {zoomedIn(), play},
          {showClose(), pickup("pt1", doorKey, retire(projector))},
      });

  room.lockedView(door).closed(unlockByTap(door, boltDrawn)).open(slideAwayExit({.door = door}));
}

}  // namespace latchkey
