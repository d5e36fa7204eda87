#pragma once

#include <functional>
#include <vector>

namespace latchkey {

/// The integers from `low` to `high` in random order, given random numbers in [0, 1). The draw is uneven:
/// the two ends of what is left come half as often as the values between them.
std::vector<int> shuffled(int low, int high, const std::function<double()>& random);

}  // namespace latchkey
