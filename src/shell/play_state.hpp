#pragma once

namespace latchkey {

/// What the parts of the shell need to know of each other. None of it is saved.
struct PlayState {
  /// From the start of a game to its final screen.
  bool inProgress = false;
  bool inBackground = false;
  /// The connection was lost during a game and has not come back.
  bool connectionLost = false;
  /// The walkthrough prompt is open, or its link waits for an advertisement to end.
  bool walkthroughPending = false;
  /// The level being played, or played last.
  int level = 1;
  int score = 0;
};

}  // namespace latchkey
