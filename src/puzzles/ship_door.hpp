#pragma once

// The ship's last doors: a tap, an item and a last tap on the final view's sub-clip, and beside them a
// compartment that holds an item needed elsewhere.

#include "puzzles/item_steps.hpp"

namespace latchkey {

/// Stage "a1" is a tap on "mc1", "a2" the item's use on "mc2", "a3" the last tap on "mc3", "a4" the solve.
struct ThreeStepDoor {
  View view;
  Flag tapped;
  Item item;
  /// The placed item, which fades in after its use. Empty if the door shows none.
  std::string picture;
  Flag solved;
  /// From "puzzlesolved" to the door swinging open.
  Time delay;
  /// Added to the first two stages when they are not skipped, such as a compartment's opener.
  Step beside1 = {};
  Step beside2 = {};
};

/// One step for each stage of the sub-clip. The view goes with Room::door(view, solved, "a3", ...).
std::vector<Step> threeStepDoor(const ThreeStepDoor& rules);
/// The closed look of a door whose marker "r1" shows frame 2 once the first tap is done.
Step tapMarker(Flag tapped);

/// A stage of the final view's sub-clip that holds one item, reached from the chain's first two stages.
struct SideCompartment {
  Item item;
  /// The stage's frame.
  int stage = 0;
};

/// On stage k of the chain: the view's close button shows again, and "rcK" opens the compartment while its
/// item lies there.
Step compartmentOpener(const SideCompartment& compartment, int onStage);
/// The compartment's own stage: its back button stands in for the view's, and "pt1" holds the item.
Step compartment(const SideCompartment& compartment);

}  // namespace latchkey
