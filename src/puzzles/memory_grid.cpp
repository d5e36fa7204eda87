/*
 * Deals each round's lit cells from a shuffled row and judges the taps by counting hits. deal()
 * must come first, as it fills the lit cells and empties the taps; tap() then gives no verdict
 * until the fourth tap.
 */
#include "puzzles/memory_grid.hpp"

#include <algorithm>

#include "state/shuffle.hpp"

namespace latchkey {

MemoryGrid::MemoryGrid(std::function<double()> random)
    : random_(std::move(random)), shuffle_(shuffled(1, cells, random_)) {}

const std::vector<int>& MemoryGrid::deal() {
  ++round_;
  taps_.clear();
  if (round_ == rounds) shuffle_ = shuffled(1, cells, random_);
  // Each round removes 3 cells, so round 6 still finds 10 of the 25 to light 4 from.
  lit_.assign(shuffle_.begin(), shuffle_.begin() + litPerRound);
  // One fewer than were lit: the next round begins where this one ended.
  shuffle_.erase(shuffle_.begin(), shuffle_.begin() + litPerRound - 1);
  return lit_;
}

int MemoryGrid::look() const { return round_ == 3 || round_ == 5 || round_ == 6 ? 3 : 2; }

std::optional<bool> MemoryGrid::tap(int cell) {
  taps_.push_back(cell);
  if (taps_.size() < litPerRound) return std::nullopt;
  long hits = 0;
  for (const int lit : lit_) hits += std::count(taps_.begin(), taps_.end(), lit);
  taps_.clear();
  return hits == litPerRound;
}

}  // namespace latchkey
