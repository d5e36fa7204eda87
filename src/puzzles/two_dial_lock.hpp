#pragma once

// A lock played with two fingers at once. A finger that touches a dial and slides over the dial's region
// turns the dial towards it; the first finger lifted anywhere ends the attempt, which opens the lock if both
// dials were turned and each dial's marker lies on its target.

#include "puzzles/step.hpp"

namespace latchkey {

/// What a failed attempt leaves of the dials' angles.
enum class AfterMiss { keepAngles, firstDialBack, bothBack };

struct TwoDialLock {
  Flag solved;
  /// Where the sub-clip goes once the lock is open.
  Frame openFrame = 2;
  AfterMiss afterMiss = AfterMiss::keepAngles;
};

/// The stage's step. The stage holds the dials "m1" and "m2" with their markers "s1" and "s2", the regions
/// "r1" and "r2" over which a finger turns them, and the targets "s1" and "s2". Dial "m1"'s marker points
/// away from its rotation 0 side, so it is drawn on the dial's left to point at the finger; "m2"'s on its
/// right.
Step twoDialLock(const TwoDialLock& rules);

}  // namespace latchkey
