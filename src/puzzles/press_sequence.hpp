#pragma once

#include <memory>

#include "puzzles/step.hpp"

namespace latchkey {

/// Buttons that must be pressed in one order. A slip cannot be undone except by entering the lock again.
struct PressSequence {
  /// The buttons are prefix1 to prefixN.
  std::string prefix = "m";
  size_t buttons = 0;
  /// Button numbers.
  std::vector<int> answer;
  Condition gates;
  /// Runs at the pressed button, before the test.
  Step feedback;
  /// If given, only this button tests the entry. It shows frame 3 for a right one; for a wrong one it shows
  /// frame 2 for half a second, after which the lock starts afresh.
  std::string submit;
  Step tail;
  /// The presses so far. Given, it is the room's to clear and it outlives the stage; otherwise each arming
  /// starts afresh.
  std::shared_ptr<std::vector<int>> entry;
};

Step pressSequence(const PressSequence& rules);

/// Feedback: the button stays on frame 2 and takes no more presses.
Step staysPressed();

}  // namespace latchkey
