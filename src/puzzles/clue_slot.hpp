#pragma once

// A use spot that takes any one of a set of items, shows that item's clue, and gives the item back. An item
// lies in the slot exactly while it is marked used.

#include "puzzles/step.hpp"

namespace latchkey {

struct ClueSlot {
  struct Entry {
    Item item;
    Flag seen = {};
  };

  std::vector<Entry> entries;

  Condition allSeen() const;
};

/// All on one stage: the slot "mc1" lies over the take-back clip "pt1", and the picture "d2" shows frame 1
/// while the slot is empty and frame k + 1 for the k-th item.
Step clueSlot(const ClueSlot& slot);

/// With a stage for each clue. The slot's own stage, which must be frame 2, holds the slot "mc3" and the
/// picture "d2" with frame k for the k-th item. The k-th clue stage holds the take-back clip "ptk".
/// The step gives all of these stages their scripts; they are closer looks, each with a back button.
Step clueSlotStages(const ClueSlot& slot, const std::vector<std::string>& clueLabels);

}  // namespace latchkey
