#include "puzzles/cups_and_ball.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace latchkey {
namespace {

constexpr Time lift = 800ms, dropWrong = 700ms, swapLeg = 200ms;
constexpr double liftHeight = 100;
constexpr int winningRun = 3, hiddenBall = 4, guessCycle = 9;

/// A cup, 1 to 3, going to a place ("g1" to "g3") or a turning point ("r1" to "r6").
struct Move {
  int cup;
  const char* to;
};

/// One step of a shuffle: its snaps, stacking and hiding come before its moves, which start together.
struct Leg {
  /// Each cup named is put back on its own place at once; the cups look alike, so nothing seems to change.
  std::vector<int> snap;
  /// Back to its place in the stacking, then to the top, in that order.
  std::vector<int> restore, raise;
  bool hideBall = false;
  std::vector<Move> moves;
};

using Shuffle = std::vector<Leg>;

// Each shuffle ends with every cup snapped home and the stacking restored: the last leg has no moves.
const Shuffle first = {
    {.hideBall = true, .moves = {{1, "r1"}, {2, "r4"}}},
    {.moves = {{1, "g2"}, {2, "g1"}}},
    {.snap = {2, 1}, .raise = {1}, .moves = {{2, "r1"}, {1, "r4"}}},
    {.moves = {{1, "g2"}, {2, "g1"}}},
    {.snap = {2, 1}, .restore = {1}, .raise = {1}, .moves = {{3, "r3"}, {1, "r5"}}},
    {.moves = {{3, "g1"}, {1, "g3"}}},
    {.snap = {1, 3}, .restore = {1}, .raise = {2}, .moves = {{3, "r2"}, {2, "r6"}}},
    {.moves = {{3, "g2"}, {2, "g3"}}},
    {.snap = {3, 2}, .restore = {2}},
};
const Shuffle second = {
    {.snap = {2, 3}, .restore = {2}, .raise = {2}, .hideBall = true, .moves = {{3, "r3"}, {2, "r6"}}},
    {.moves = {{3, "g2"}, {2, "g3"}}},
    {.snap = {2, 3}, .restore = {2}, .raise = {3}, .moves = {{3, "r6"}, {2, "r3"}}},
    {.moves = {{3, "g2"}, {2, "g3"}}},
    {.snap = {2, 3}, .restore = {3}, .raise = {2}, .moves = {{1, "r1"}, {2, "r4"}}},
    {.restore = {2}, .moves = {{1, "g1"}, {2, "g2"}}},
    {.snap = {2, 1}, .raise = {3}, .moves = {{3, "r6"}, {2, "r3"}}},
    {.moves = {{3, "g2"}, {2, "g3"}}},
    {.snap = {2, 3}, .restore = {3}},
};
const Shuffle third = {
    {.raise = {1}, .hideBall = true, .moves = {{2, "r1"}, {1, "r4"}}},
    {.restore = {1}, .moves = {{1, "g2"}, {2, "g1"}}},
    {.snap = {2, 1}, .raise = {2}, .moves = {{1, "r1"}, {2, "r4"}}},
    {.moves = {{1, "g2"}, {2, "g1"}}},
    {.snap = {2, 1}, .restore = {2}, .raise = {1}, .moves = {{1, "r5"}, {3, "r2"}}},
    {.moves = {{1, "g3"}, {3, "g1"}}},
    {.snap = {3, 1}, .restore = {1}},
};
const Shuffle leadIn = {
    {.raise = {2}, .hideBall = true, .moves = {{3, "r2"}, {2, "r6"}}},
    {.moves = {{3, "g2"}, {2, "g3"}}},
};

/// The shuffle after a guess, by the guess's count.
Shuffle after(int guess) {
  switch (guess) {
    case 1: {
      Shuffle both = leadIn;
      both.insert(both.end(), second.begin(), second.end());
      return both;
    }
    case 2:
    case 6:
    case 8:
      return first;
    case 3:
    case 5:
    case 7:
      return second;
    default:
      return third;
  }
}

/// One game, from the stage's entry until it is left or won.
class Game : public std::enable_shared_from_this<Game> {
 public:
  /// Runs the member while this game is the stage's current one; a game that has been replaced does nothing.
  template <typename Member, typename... Args>
  Action later(Member member, Args... args) {
    return [game = weak_from_this(), member, args...] {
      if (const auto self = game.lock()) ((*self).*member)(args...);
    };
  }

  Game(const Place& place, CupsAndBall rules) : place_(place), rules_(std::move(rules)) {
    for (int k = 0; k < 3; ++k) {
      const Clip cup = place["m" + std::to_string(k + 1)];
      cups_.at(k) = cup;
      home_.at(k) = cup.position();
      depth_.at(k) = cup.depth();
    }
  }

  void start() {
    for (int k = 1; k <= 3; ++k) cup(k).onClick(later(&Game::guess, k));
    place_.visit.stage.lockInput();
    place_["ball"].show(1);
    cup(1).show(1);
    scope().tween(cup(1), {{&Pose::y, home_[0].y - liftHeight}}, lift, later(&Game::settle));
  }

 private:
  Scope& scope() const { return place_.visit.scope; }
  Clip cup(int k) const { return cups_.at(k - 1); }
  Point placeOf(const std::string& name) const { return place_[name].position(); }

  void settle() { scope().glide(cup(1), placeOf("g1"), lift, later(&Game::play, first)); }

  void play(Shuffle shuffle) {
    shuffle_ = std::move(shuffle);
    leg_ = 0;
    nextLeg();
  }

  void nextLeg() {
    const Leg& leg = shuffle_.at(leg_++);
    // A snap puts each cup on its own place; the ball stays where it lies, under whichever cup is now there.
    for (const int k : leg.snap) {
      cup(k).moveTo(placeOf("g" + std::to_string(k)));
      standsOn_.at(k - 1) = k;
    }
    for (const int k : leg.restore) cup(k).setDepth(depth_.at(k - 1));
    for (const int k : leg.raise) cup(k).raise();
    if (leg.hideBall) place_["ball"].show(hiddenBall);
    if (leg.moves.empty()) {
      place_["ball"].show(ballUnder_);
      place_.visit.stage.unlockInput();
      return;
    }
    pending_ = static_cast<int>(leg.moves.size());
    for (const Move& move : leg.moves) {
      const int k = move.cup;
      if (move.to[0] == 'g') {
        const int to = move.to[1] - '0';
        // The ball goes with the cup over it.
        if (standsOn_.at(k - 1) == ballUnder_ && !carried_.contains(k)) carried_.insert(k);
        arrivals_.push_back({k, to});
      }
      scope().glide(cup(k), placeOf(move.to), swapLeg, later(&Game::arrived));
    }
  }

  void arrived() {
    if (--pending_ == 0) legDone();
  }

  void legDone() {
    // Both cups have arrived: those that went to a place now stand on it.
    int ball = ballUnder_;
    for (const auto& [k, to] : arrivals_) {
      if (carried_.contains(k)) ball = to;
      standsOn_.at(k - 1) = to;
    }
    ballUnder_ = ball;
    arrivals_.clear();
    carried_.clear();
    nextLeg();
  }

  void guess(int k) {
    Visit& visit = place_.visit;
    *rules_.guesses = *rules_.guesses % guessCycle + 1;
    const bool right = k == ballUnder_;
    run_ = right ? run_ + 1 : 0;
    visit.stage.lockInput();
    tapped_ = k;
    pending_ = right ? 1 : 2;
    const Action judge = later(&Game::lifted);
    scope().tween(cup(k), {{&Pose::y, home_.at(k - 1).y - liftHeight}}, lift, judge);
    if (!right)
      scope().tween(cup(ballUnder_), {{&Pose::y, home_.at(ballUnder_ - 1).y - liftHeight}}, lift, judge);
  }

  void lifted() {
    if (--pending_ == 0) judged(tapped_, run_ > 0);
  }

  void judged(int k, bool right) {
    Visit& visit = place_.visit;
    place_["s1"].show(run_ + 1);
    if (run_ == winningRun) {
      visit.stage.unlockInput();
      rules_.won.set();
      cup(k).set(&Pose::y, home_.at(k - 1).y);
      visit.views.retire(rules_.view);
      visit.marks.taken.insert(rules_.prize);
      visit.inventory.pickUp(place_["pt1"], rules_.prize);
      for (const Clip& each : cups_) each.disarm();
      return;
    }
    pending_ = right ? 1 : 2;
    const Action shuffle = later(&Game::lowered);
    if (!right) scope().tween(cup(ballUnder_), {{&Pose::y, home_.at(k - 1).y}}, dropWrong, shuffle);
    scope().tween(cup(k), {{&Pose::y, home_.at(k - 1).y}}, lift, shuffle);
  }

  void lowered() {
    if (--pending_ == 0) play(after(*rules_.guesses));
  }

  Place place_;
  CupsAndBall rules_;
  std::array<Clip, 3> cups_;
  std::array<Point, 3> home_;
  std::array<size_t, 3> depth_{};
  /// The place that each cup stands on, and the place whose cup hides the ball.
  std::array<int, 3> standsOn_{1, 2, 3};
  int ballUnder_ = 1;
  int run_ = 0;
  int tapped_ = 0;
  /// Completions still awaited before the game goes on.
  int pending_ = 0;
  Shuffle shuffle_;
  size_t leg_ = 0;
  std::vector<std::pair<int, int>> arrivals_;
  std::set<int> carried_;
};

}  // namespace

Step cupsAndBall(const CupsAndBall& rules) {
  // The stage keeps its current game; entering it again starts a new one, and the old one's callbacks lapse.
  const auto current = std::make_shared<std::shared_ptr<Game>>();
  return [rules, current](const Place& place) {
    *current = std::make_shared<Game>(place, rules);
    (*current)->start();
  };
}

}  // namespace latchkey
