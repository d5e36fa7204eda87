/*
 * Sets up four boards on which each press closes a gate and gives a runner its turn, while the
 * player tries to cut it off from its targets. The callbacks of a board share one Attempt and read
 * the state of play from the clips: a gate's frame, and the marker that the runner overlaps. A
 * press goes through armGates to the choice of a way, by direction tables on the first two boards
 * and by written rules on the others. The step then glides under the input lock, and its end
 * callback checks the outcome. A verdict shows the frame that the Outcome names for it.
 */
#include "puzzles/runner_board.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace latchkey::runner {
namespace {

// A gate has no record besides its frame: on frame 2 it counts as closed, on any other as open.
constexpr int closedLook = 2;
constexpr int freedLook = 2;

/// One attempt at a board. It lasts while the sub-clip shows the board's frame, and its first verdict is
/// final: a late step or flight of an attempt that has been won, lost or left does nothing.
struct Attempt {
  // The frame is noted at construction, so an Attempt must be made while the clip already rests on
  // the board's frame.
  Attempt(const Place& at, Outcome ends) : place(at), frame(at.clip.frame()), outcome(std::move(ends)) {}

  Place place;
  int frame;
  Outcome outcome;
  bool decided = false;

  // The order matters: the clip is asked for its frame only after it is known to be alive.
  bool live() const { return !decided && place.clip.alive() && place.clip.frame() == frame; }
  Clip operator[](const std::string& name) const { return place[name]; }
  Clip piece(const std::string& prefix, int number) const { return place[prefix + std::to_string(number)]; }
  bool closed(const std::string& prefix, int gate) const { return piece(prefix, gate).frame() == closedLook; }
  bool allClosed(const std::string& prefix, std::initializer_list<int> gates) const {
    return std::all_of(gates.begin(), gates.end(), [&](int gate) { return closed(prefix, gate); });
  }
  Scope& scope() const { return place.visit.scope; }
  Stage& stage() const { return place.visit.stage; }

  /// The first of the markers that the runner stands on.
  std::optional<int> nodeOf(const Clip& runner, const std::string& prefix, int count) const {
    // Where the runner overlaps several markers, the lowest number wins.
    for (int node = 1; node <= count; ++node) {
      if (runner.overlaps(piece(prefix, node))) return node;
    }
    return std::nullopt;
  }

  // Takes the input lock and leaves lifting it to the callback, so a callback that returns early
  // for a live attempt has to mean the lock to stay.
  void step(const Clip& runner, int pose, const Clip& to, Time duration, Action done) const {
    runner.show(pose);
    stage().lockInput();
    scope().glide(runner, to.position(), duration, std::move(done));
  }

  // Takes no lock itself; each board locks input before it calls this.
  void flyAway(const Clip& target, double toY, Time duration, Action done) const {
    target.show(freedLook);
    scope().tween(target, {{&Pose::y, toY}, {&Pose::alpha, 0}}, duration, std::move(done));
  }

  void win() {
    // Set before the frame changes, so that any callback still to come finds the attempt no longer
    // live.
    decided = true;
    place.visit.stage.unlockInput();
    place.clip.show(outcome.next);
  }
  void lose() {
    decided = true;
    place.visit.stage.unlockInput();
    place.clip.show(outcome.lost);
  }

  /// Gives every gate prefix1 to prefixN the turn, unless one of them is left out.
  void armGates(const std::string& prefix, int count, std::initializer_list<int> fixed,
                const std::function<void(int)>& turn) {
    for (int gate = 1; gate <= count; ++gate) {
      if (std::find(fixed.begin(), fixed.end(), gate) != fixed.end()) continue;
      // The raw this stays valid because the handler keeps a copy of turn, and the callable that
      // each board passes as turn holds the shared Attempt.
      piece(prefix, gate).onClick([=, this] {
        if (decided) return;
        // The gate closes before the turn is taken, so the runner already finds it shut and the
        // win tests already count it.
        piece(prefix, gate).show(closedLook);
        turn(gate);
      });
    }
  }
};

/// Where a node leads in each of its four directions, and through which gate.
struct Way {
  int to;
  int gate;
};
using Ways = std::array<Way, 4>;

// THE RING: nodes 1 to 6 round the hub 7, each with an outer node 8 to 13. Directions: forward round the
// ring, into the hub, backward, outwards. The hub and the outer nodes go nowhere.
constexpr std::array<Ways, 13> ringWays{{
    {{{2, 1}, {7, 2}, {6, 11}, {8, 13}}},
    {{{3, 3}, {7, 4}, {1, 1}, {9, 14}}},
    {{{4, 5}, {7, 6}, {2, 3}, {10, 15}}},
    {{{5, 7}, {7, 8}, {3, 5}, {11, 16}}},
    {{{6, 9}, {7, 10}, {4, 7}, {12, 17}}},
    {{{1, 11}, {7, 12}, {5, 9}, {13, 18}}},
    {{{7, 7}, {7, 7}, {7, 7}, {7, 7}}},
    {{{8, 1}, {8, 8}, {8, 8}, {8, 8}}},
    {{{9, 2}, {9, 9}, {9, 9}, {9, 9}}},
    {{{10, 3}, {10, 10}, {10, 10}, {10, 10}}},
    {{{11, 4}, {11, 11}, {11, 11}, {11, 11}}},
    {{{12, 5}, {12, 12}, {12, 12}, {12, 12}}},
    {{{13, 6}, {13, 13}, {13, 13}, {13, 13}}},
}};
// The runner's pose for a step backward and a step outwards, by ring node.
constexpr std::array<int, 6> ringBackPoses{4, 6, 8, 10, 12, 16};
constexpr std::array<int, 6> ringOutPoses{22, 23, 24, 19, 18, 7};

// THE CROSSING: nodes 1 to 5 and four dead ends. A way that names its own node leads nowhere.
constexpr std::array<Ways, 9> crossingWays{{
    {{{2, 1}, {5, 2}, {7, 11}, {6, 10}}},
    {{{3, 3}, {4, 4}, {5, 7}, {5, 7}}},
    {{{4, 5}, {2, 3}, {8, 8}, {3, 3}}},
    {{{5, 6}, {3, 5}, {9, 9}, {5, 5}}},
    {{{2, 7}, {4, 6}, {1, 2}, {1, 6}}},
    {{{6, 11}, {6, 11}, {6, 11}, {6, 11}}},
    {{{7, 10}, {7, 10}, {7, 10}, {7, 10}}},
    {{{8, 8}, {8, 8}, {8, 8}, {8, 8}}},
    {{{9, 9}, {9, 9}, {9, 9}, {9, 9}}},
}};

/// A written rule: on `node`, with these gates closed and those open, the runner takes the pose and goes to
/// `to`, or only takes the pose where `to` is 0.
struct Rule {
  int node;
  // Gates in neither list do not matter. {2, {3}, {4}, 4, 12} holds on node 2 with gate 3 closed
  // and gate 4 open, whatever gate 1 shows.
  std::vector<int> closed;
  std::vector<int> open;
  int pose;
  int to;
};

// Grouped by node, in the order in which the nodes are tried.
const std::vector<Rule>& rulesOfTwo() {
  // Order within a node decides too. On node 2 with gates 3 and 4 closed and 1 open, the first
  // rule fails on gate 3 and the second on gate 4, so the third sends the runner to node 1 in pose
  // 5. The list is static, which keeps the pointers that ruleFor returns valid.
  static const std::vector<Rule> rules{
      {2, {}, {3}, 2, 3},
      {2, {3}, {4}, 4, 12},
      {2, {3, 4}, {1}, 5, 1},
      {1, {}, {1, 3}, 1, 2},
      {1, {3}, {1}, 5, 8},
      {1, {1, 3, 4}, {}, 5, 8},
      {12, {}, {21}, 2, 13},
      {12, {21}, {14}, 4, 7},
      {12, {14, 21}, {16}, 5, 8},
      {12, {14, 16, 21}, {4}, 18, 2},
      {8, {}, {13}, 2, 7},
      {8, {13}, {15}, 18, 1},
      {8, {13, 15}, {16}, 1, 12},
      {7, {}, {11}, 2, 6},
      {7, {11}, {22}, 27, 13},
      {7, {11, 22}, {13}, 6, 8},
      {7, {11, 13, 22}, {14}, 18, 12},
      {13, {}, {6}, 18, 3},
      {13, {6}, {12}, 4, 6},
      {13, {6, 12}, {9, 10}, 2, 5},
      {13, {6, 10, 12}, {8}, 1, 4},
      {13, {6, 8, 10, 12}, {21}, 6, 12},
      {13, {5, 6, 12}, {22}, 5, 7},
      {5, {}, {9}, 5, 6},
      {5, {9}, {5, 7}, 18, 4},
      {5, {}, {10}, 6, 13},
      {5, {}, {7}, 18, 4},
      {4, {}, {5}, 6, 3},
      {4, {5}, {7, 10}, 4, 5},
      {4, {5}, {8, 9}, 5, 13},
      {4, {5, 7}, {8}, 5, 13},
      {4, {5, 10}, {7}, 4, 13},
  };
  return rules;
}

const std::vector<Rule>& rulesOfThree() {
  // Several rules of a node can hold at once, and then the earlier one wins. On node 11 with gate
  // 1 closed and 3, 11 and 12 open, the first two both hold and the runner goes to node 3; with 12
  // closed as well, only the second does, and it goes to node 2.
  static const std::vector<Rule> rules{
      {11, {1}, {3, 12}, 12, 3},
      {11, {1}, {3, 11}, 11, 2},
      {11, {}, {1, 11}, 11, 2},
      {11, {}, {1, 12}, 12, 3},
      {2, {}, {1}, 6, 1},
      {2, {1}, {2, 22}, 1, 3},
      {2, {1, 3}, {17}, 5, 12},
      {2, {1, 2}, {3, 17}, 5, 12},
      {2, {1, 4, 22}, {2, 17}, 5, 12},
      {2, {1, 22}, {2, 4}, 1, 3},
      {2, {1, 2, 17}, {}, 18, 0},
      {3, {}, {3, 4}, 1, 4},
      {3, {3}, {22}, 4, 13},
      {3, {4}, {3, 22}, 4, 13},
      {3, {4, 22}, {2, 3}, 1, 2},
      {3, {3, 22}, {2}, 1, 2},
      {3, {2, 3, 22}, {12}, 23, 11},
      {4, {}, {4}, 4, 5},
      {4, {4}, {3}, 6, 3},
      {13, {}, {25}, 1, 5},
      {13, {25}, {21}, 4, 7},
      {13, {21, 25}, {5, 23}, 12, 6},
      {13, {21, 25}, {6, 23}, 12, 6},
      {13, {21, 25}, {18}, 11, 8},
      {6, {}, {6}, 6, 7},
      {6, {6}, {}, 9, 5},
      {8, {}, {7}, 1, 7},
      {8, {7}, {18, 21}, 18, 13},
      {8, {7}, {18, 23}, 18, 13},
      {8, {7}, {8}, 6, 9},
      {8, {7, 8}, {14}, 14, 10},
      {8, {7}, {22}, 18, 13},
      {8, {7}, {23}, 18, 13},
      {8, {7}, {17}, 18, 13},
      {12, {}, {10, 15}, 6, 10},
      {12, {10}, {20}, 1, 13},
      {12, {10, 20}, {7, 16}, 4, 8},
      {12, {10, 20}, {16, 18}, 4, 8},
      {12, {7, 10}, {17}, 9, 2},
      {12, {10, 16, 20}, {}, 9, 2},
      {9, {}, {9, 10}, 9, 10},
      {9, {10}, {9, 15}, 9, 10},
      {9, {10}, {8}, 1, 8},
      {10, {}, {10}, 9, 1},
      {10, {10}, {14}, 12, 8},
      {10, {10, 14}, {15}, 1, 12},
  };
  return rules;
}

/// A test of the board of three: once these gates are closed, the targets fly (by index: the targets on nodes
/// 1, 7 and 5), unless the first of them has flown already; a test without one needs the runner beside
/// node 1.
struct Freeing {
  std::vector<int> gates;
  std::optional<size_t> unless;
  std::vector<size_t> frees;
};

/// Tried in this order; the first that holds frees its targets.
const std::vector<Freeing>& freeings() {
  // A test whose target has flown is passed over and the search goes on. With gates 1 and 10
  // closed, the first test frees target 0 once; at later presses it no longer counts and the tests
  // after it get their chance.
  static const std::vector<Freeing> tests{
      {{1, 10}, 0, {0}},           {{4, 23, 25}, 2, {2}},
      {{7, 21, 23}, 1, {1}},       {{4, 7, 18, 20, 22}, 1, {1, 2}},
      {{3, 7, 18, 22}, 1, {1, 2}}, {{1, 4, 17, 22}, std::nullopt, {0, 1, 2}},
      {{1, 2, 17}, 1, {1, 2}},
  };
  return tests;
}

/// The rule that fires for the runner where it stands now, if any.
const Rule* ruleFor(const Attempt& attempt, const std::vector<Rule>& rules, const Clip& runner,
                    const std::string& nodes, const std::string& gates) {
  const auto standsOn = [&](int node) { return runner.overlaps(attempt.piece(nodes, node)); };
  // The first rule whose node the runner overlaps settles the node. Only the unbroken run of rules
  // for that node is tried below, so a rule placed apart from its group would never be reached.
  const auto found =
      std::find_if(rules.begin(), rules.end(), [&](const Rule& rule) { return standsOn(rule.node); });
  if (found == rules.end()) return nullptr;
  for (auto rule = found; rule != rules.end() && rule->node == found->node; ++rule) {
    // An empty list asks for nothing, since all_of and none_of are both true on an empty range.
    const bool holds =
        std::all_of(rule->closed.begin(), rule->closed.end(),
                    [&](int g) { return attempt.closed(gates, g); }) &&
        std::none_of(rule->open.begin(), rule->open.end(), [&](int g) { return attempt.closed(gates, g); });
    if (holds) return &*rule;
  }
  // The runner stands on a node but none of its rules holds; for the callers this means that it
  // stays where it is.
  return nullptr;
}

}  // namespace

// A press lets runnersTurn pick a way and start a step, and endOfStep then frees the runner for
// its next turn. The board is won by shutting all six ways into the hub and lost when the runner
// lands on the target. The callbacks are copied into one another by value, so what they change,
// the Attempt and held, sits behind shared pointers.
Step ringBoard(const Outcome& outcome) {
  return [outcome](const Place& place) {
    const auto attempt = std::make_shared<Attempt>(place, outcome);
    // The node that the runner is leaving; while it is set, presses close gates but start no
    // second step. It also stays set when no way was open, which costs nothing, as no gate is
    // reopened here.
    const auto held = std::make_shared<std::optional<int>>();
    const Clip runner = (*attempt)["d1"];
    const Clip target = (*attempt)["d2"];
    // These are the gates of direction 2, into the hub, for ring nodes 1 to 6.
    const auto hubShut = [=] { return attempt->allClosed("m", {2, 4, 6, 8, 10, 12}); };

    const auto flyAway = [=] {
      outcome.won.set();
      attempt->stage().lockInput();
      attempt->flyAway(target, -180, 2s, [=] {
        // A step still under way when the hub is shut starts another flight as it ends; this test
        // lets only one of them win.
        if (attempt->live()) attempt->win();
      });
    };
    const auto endOfStep = [=] {
      if (!attempt->live()) return;
      held->reset();
      attempt->stage().unlockInput();
      // The win is tested before the loss, so a runner that lands on the target with the hub shut
      // does not lose the board.
      if (hubShut()) {
        flyAway();
      } else if (runner.overlaps(target)) {
        attempt->lose();
      }
    };
    const auto runnersTurn = [=] {
      if (*held) return;
      *held = attempt->nodeOf(runner, "r", 13);
      if (!*held) return;
      const Ways& ways = ringWays.at(**held - 1);
      const auto open = [&](int direction) { return !attempt->closed("m", ways.at(direction - 1).gate); };
      const auto go = [&](int direction, int pose) {
        const Way& way = ways.at(direction - 1);
        attempt->step(runner, pose, attempt->piece("r", way.to), 400ms, endOfStep);
      };
      // The pose tables for directions 3 and 4 have six entries, so the hub and the outer nodes
      // must not reach them.
      const bool onRing = **held <= 6;
      // The hub is tried first, then forward, backward and outwards. For the first two the gate
      // number is also the pose: on node 3 with gate 6 open, the runner takes pose 6 and goes to
      // node 7.
      if (open(2)) {
        go(2, ways[1].gate);
      } else if (open(1)) {
        go(1, ways[0].gate);
      } else if (open(3) && onRing) {
        go(3, ringBackPoses.at(**held - 1));
      } else if (open(4) && !open(3) && onRing) {
        go(4, ringOutPoses.at(**held - 1));
      }
    };
    attempt->armGates("m", 18, {}, [=](int) {
      // The runner moves before the win is tested, so the press that shuts the hub can still set
      // off a step while the target flies.
      runnersTurn();
      if (hubShut() && !attempt->decided) flyAway();
    });
  };
}

// Works like ringBoard, with two targets and two winning sets of gates. Closing 3, 4 and 6 wins at
// the press itself, while 3 and 5 are looked at only when a step ends. The won flag is set at
// take-off and keeps later steps from lifting the lock or losing the board.
Step crossingBoard(const Outcome& outcome) {
  return [outcome](const Place& place) {
    const auto attempt = std::make_shared<Attempt>(place, outcome);
    const auto held = std::make_shared<std::optional<int>>();
    const Clip runner = (*attempt)["f1"];
    const std::array<Clip, 2> targets{(*attempt)["f2"], (*attempt)["f3"]};

    // The lock holds from a win until the next board shows, whatever steps end meanwhile.
    const auto flyAway = [=](size_t leading) {
      outcome.won.set();
      attempt->stage().lockInput();
      for (size_t k = 0; k < targets.size(); ++k) {
        // Both targets take the same time, but only the leading one carries the callback, so a
        // take-off reports one win.
        attempt->flyAway(targets[k], -180, 2s,
                         k == leading ? Action([=] {
                           if (attempt->live()) attempt->win();
                         })
                                      : Action());
      }
    };
    const auto endOfStep = [=] {
      if (!attempt->live()) return;
      held->reset();
      if (outcome.won()) return;
      attempt->stage().unlockInput();
      if (attempt->allClosed("b", {3, 5})) {
        flyAway(1);
        return;
      }
      for (const Clip& target : targets) {
        if (runner.overlaps(target)) {
          target.setVisible(false);
          // The first target hit settles the loss, and the return keeps a second one from being
          // judged.
          attempt->lose();
          return;
        }
      }
    };
    const auto runnersTurn = [=] {
      if (*held) return;
      *held = attempt->nodeOf(runner, "n", 9);
      if (!*held) return;
      const int node = **held;
      const Ways& ways = crossingWays.at(node - 1);
      // Differs from not being shut: direction 4 of node 3 names node 3 itself, so it is not
      // usable even while its gate is open.
      const auto usable = [&](int direction) {
        const Way& way = ways.at(direction - 1);
        return way.to != node && !attempt->closed("b", way.gate);
      };
      const auto shut = [&](int direction) { return attempt->closed("b", ways.at(direction - 1).gate); };
      const auto go = [&](int direction) {
        // Nodes 1 to 5 are the only ones with usable ways, so the poses do not collide: direction
        // 1 takes 1 to 5, direction 2 takes 7 to 11. From node 4 in direction 2 the pose is 6 * 1
        // + 4 = 10.
        attempt->step(runner, 6 * (direction - 1) + node, attempt->piece("n", ways.at(direction - 1).to),
                      400ms, endOfStep);
      };
      // Direction 3 waits until the gates of 1 and 2 are shut, and direction 4 until that of 3 is
      // shut too. On node 1 with gates 1 and 2 closed and 11 open, the runner takes pose 13 to the
      // dead end 7.
      if (usable(2)) {
        go(2);
      } else if (usable(1)) {
        go(1);
      } else if (shut(1) && shut(2)) {
        if (usable(3)) {
          go(3);
        } else if (shut(3) && usable(4)) {
          go(4);
        }
      }
    };
    // Gates 10 and 11 get no handler, so the ways from node 1 to the dead ends 6 and 7 stay as the
    // art shows them.
    attempt->armGates("b", 11, {10, 11}, [=](int) {
      runnersTurn();
      if (!outcome.won() && attempt->allClosed("b", {3, 4, 6}) && runner.visible()) flyAway(0);
    });
  };
}

// Takes its moves from rulesOfTwo, with the near target on node 3 and the far one on node 6. Both
// must be cut off for a win. A loss is settled as the runner sets out for either node, not when it
// lands.
Step ruledBoardOfTwo(const Outcome& outcome) {
  return [outcome](const Place& place) {
    const auto attempt = std::make_shared<Attempt>(place, outcome);
    const Clip runner = (*attempt)["d3"];
    const Clip nearTarget = (*attempt)["d4"];
    const Clip farTarget = (*attempt)["d5"];
    struct Marks {
      bool nearFreed = false, farFreed = false, nearReached = false, farReached = false;
    };
    const auto marks = std::make_shared<Marks>();
    runner.show(2);

    const auto endOfTween = [=] {
      if (!attempt->live()) return;
      attempt->stage().unlockInput();
      // Steps and flights both end here. Once both targets are marked as freed, whichever tween
      // ends first wins the board, even if a target is still in the air.
      if (marks->nearFreed && marks->farFreed) {
        outcome.won.set();
        attempt->win();
      }
    };
    const auto letFly = [=](const Clip& target) {
      attempt->stage().lockInput();
      attempt->flyAway(target, -200, 800ms, endOfTween);
    };
    const auto fade = [=](const Clip& target) {
      attempt->stage().lockInput();
      attempt->scope().tween(target, {{&Pose::alpha, 0}}, 500ms, [=] {
        if (attempt->live()) attempt->lose();
      });
    };
    attempt->armGates("t", 22, {}, [=](int) {
      if (attempt->allClosed("t", {3, 5, 6})) {
        marks->nearFreed = true;
        letFly(nearTarget);
      }
      const bool farCutOff = attempt->allClosed("t", {9, 11, 12}) ||
                             attempt->allClosed("t", {8, 9, 10, 12}) ||
                             attempt->allClosed("t", {9, 12, 21, 22});
      // Any one of the three sets is enough. Freeing the far target ends the press without a turn
      // for the runner, whereas freeing the near one above still lets it move.
      if (farCutOff) {
        marks->farFreed = true;
        letFly(farTarget);
        return;
      }
      const Rule* rule = ruleFor(*attempt, rulesOfTwo(), runner, "k", "t");
      if (rule == nullptr) return;
      if (rule->to == 3 || rule->to == 6) {
        (rule->to == 3 ? marks->nearReached : marks->farReached) = true;
        // The fade takes 500 ms and the step 300 ms, so the runner arrives before the loss is
        // shown.
        fade(rule->to == 3 ? nearTarget : farTarget);
      }
      attempt->step(runner, rule->pose, attempt->piece("k", rule->to), 300ms, endOfTween);
    });
  };
}

// Takes its moves from rulesOfThree and its winning sets from freeings. A press may free targets
// and still gives the runner its turn afterwards. The win needs all three freed; the loss needs
// the runner to overlap a target when a tween ends, once it has set out for a target's node.
Step ruledBoardOfThree(const Outcome& outcome) {
  return [outcome](const Place& place) {
    const auto attempt = std::make_shared<Attempt>(place, outcome);
    const Clip runner = (*attempt)["d6"];
    // On nodes 1, 7 and 5.
    const std::array<Clip, 3> targets{(*attempt)["d7"], (*attempt)["d8"], (*attempt)["d9"]};
    struct Marks {
      std::array<bool, 3> freed{};
      bool targetReached = false;
    };
    const auto marks = std::make_shared<Marks>();
    runner.show(4);

    const auto endOfTween = std::make_shared<Action>();
    *endOfTween = [=] {
      if (!attempt->live()) return;
      attempt->stage().unlockInput();
      if (std::all_of(marks->freed.begin(), marks->freed.end(), [](bool freed) { return freed; })) {
        outcome.won.set();
        attempt->win();
        return;
      }
      // Set as the runner starts towards node 1, 5 or 7 and not cleared again, so from then on the
      // end of each tween looks for an overlap.
      if (!marks->targetReached) return;
      bool caught = false;
      for (const Clip& target : targets) {
        if (!runner.overlaps(target)) continue;
        caught = true;
        // The lock was lifted at the top of this callback and is taken again, so that no gate can
        // be pressed while the caught target shrinks.
        attempt->stage().lockInput();
        attempt->scope().tween(target, {{&Pose::alpha, 0}, {&Pose::scaleX, .3}, {&Pose::scaleY, .3}}, 300ms,
                               [=] {
                                 if (attempt->live()) attempt->lose();
                               });
      }
      if (!caught) attempt->stage().unlockInput();
    };
    const auto letFly = [=](const std::vector<size_t>& which) {
      for (const size_t k : which) {
        // Marked at take-off, so the next press already passes over tests that wait for this
        // target.
        marks->freed.at(k) = true;
        attempt->stage().lockInput();
        attempt->flyAway(targets.at(k), -200, 1s, [=] { (*endOfTween)(); });
      }
    };
    attempt->armGates("s", 25, {}, [=](int) {
      // Stands in for the missing target index of the one test that has none: gates 1, 4, 17 and
      // 22 count only while the runner is on node 2, 3 or 4.
      const bool besideFirst = runner.overlaps(attempt->piece("g", 2)) ||
                               runner.overlaps(attempt->piece("g", 3)) ||
                               runner.overlaps(attempt->piece("g", 4));
      for (const Freeing& test : freeings()) {
        const bool waiting = test.unless ? !marks->freed.at(*test.unless) : besideFirst;
        const bool shut = std::all_of(test.gates.begin(), test.gates.end(),
                                      [&](int gate) { return attempt->closed("s", gate); });
        if (shut && waiting) {
          letFly(test.frees);
          break;
        }
      }
      const Rule* rule = ruleFor(*attempt, rulesOfThree(), runner, "g", "s");
      if (rule == nullptr) return;
      // Destination 0 has no marker to glide to. The pose changes without a tween, and so without
      // a lock that nothing would lift.
      if (rule->to == 0) {
        runner.show(rule->pose);
        return;
      }
      if (rule->to == 1 || rule->to == 5 || rule->to == 7) marks->targetReached = true;
      attempt->step(runner, rule->pose, attempt->piece("g", rule->to), 300ms, [=] { (*endOfTween)(); });
    });
  };
}

}  // namespace latchkey::runner
