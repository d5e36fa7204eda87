/*
 * Draws values from a shrinking pool until none is left, so each comes once; `low` above `high`
 * gives an empty list.
 */
#include "state/shuffle.hpp"

#include <cmath>

namespace latchkey {

std::vector<int> shuffled(int low, int high, const std::function<double()>& random) {
  std::vector<int> pool;
  for (int value = low; value <= high; ++value) pool.push_back(value);

  std::vector<int> result;
  while (!pool.empty()) {
    // With three left the product lies in [0, 2), so the rounded index is at most 2.
    const auto drawn = pool.begin() + std::lround(random() * static_cast<double>(pool.size() - 1));
    result.push_back(*drawn);
    pool.erase(drawn);
  }
  return result;
}

}  // namespace latchkey
