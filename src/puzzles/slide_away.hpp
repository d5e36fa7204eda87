#pragma once

// How the observatory's rooms end: the door key goes into the star of the final view's plate, the door slides
// away to the left, and the next room follows by itself.

#include <functional>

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

/// A door key kept behind a lock that is worked up close. The view's sub-clip "dor" leads in from "a1" at a
/// tap on "mc1"; "a2" holds the lock; "a3" is the opened lock, where "pt1" is the key.
struct KeyBehindLock {
  /// The view of the lock, whose hotspot retires with the key, and the clue view that retires once it opens.
  View view;
  View clue;
  Flag open;
  /// The frame that carries "a3", shown by number once the lock opens.
  int openFrame = 4;
};

/// The sub-clip's three stages. `lock` is handed what follows the right setting: the flag is set, the clue
/// view retires, and 300 ms later, under the input lock, the lock stands open.
std::vector<Step> keyBehindLock(const KeyBehindLock& rules, const std::function<Step(Step opens)>& lock);

}  // namespace latchkey
