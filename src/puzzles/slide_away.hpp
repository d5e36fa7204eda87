#pragma once

// How the observatory's rooms end: the door key goes into the star of the final view's plate, the door slides
// away to the left, and the next room follows by itself.

#include "puzzles/room.hpp"

namespace latchkey {

/// Every observatory room has a door key of its own.
inline constexpr Item doorKey{163};

struct SlideAway {
  /// The final view: it slides away as a whole, in its closed look.
  View door;
  /// The clip that takes the key, and the key's picture in the plate.
  std::string slot = "mc2";
  std::string picture = "d2";
  /// Where the view's x ends, and how long the slide takes.
  double toX = -900;
  Time slide = 1100ms;
  /// From the end of the slide to the next room.
  Time handOver = 300ms;
  /// Needed besides the key being selected.
  Condition ready = {};
};

/// The frame of the final view that shows the plate: its close button, its picture hidden and its slot
/// waiting for the key. The key's use locks input until the next room has begun.
Step slideAwayExit(const SlideAway& rules);

/// The closed look of a final view that joins the room's list at a tap on `spot`, which sets the flag. From
/// then on the closed look is frame 3.
Step unlockByTap(View view, Flag opened, std::string spot = "mc1");

}  // namespace latchkey
