#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// The keys "n0" to "n9", the display "txt", the delete key "wrongbtn" and "ok_but".
struct Keypad {
  std::string code;
  /// Without them the code counts as a wrong entry.
  Condition gates;
  /// A refused entry of this length clears itself. 0 stands for the length of the code.
  size_t clearLength = 0;
  /// If false, the gates act only by clearing the entry before OK can be pressed.
  bool okTestsGates = true;
  Step onDigit = sound(Effect::digit);
  Step tail;
};

/// Every entry of its frame starts with an empty display.
Step keypad(const Keypad& rules);

}  // namespace latchkey
