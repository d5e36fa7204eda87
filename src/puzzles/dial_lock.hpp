#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// A row of dials that each move on by one frame a tap and never wrap. Their frames are the lock's only
/// state, so stepping back from the lock resets it.
struct DialLock {
  /// The dials are prefix1, prefix2, ...
  std::string prefix = "m";
  /// The frame that each dial must show.
  std::vector<int> targets;
  Condition gates;
  Step tail;
};

/// The lock is tested after every tap, and at no other time.
Step dialLock(const DialLock& rules);

}  // namespace latchkey
