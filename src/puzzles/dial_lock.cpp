/*
 * Advances the tapped dial by one frame, then tests the whole row and runs the tail if the gates
 * hold and each frame matches its target.
 */
#include "puzzles/dial_lock.hpp"

#include <algorithm>

namespace latchkey {

Step dialLock(const DialLock& rules) {
  return [rules](const Place& place) {
    const std::vector<Clip> dials = place.numbered(rules.prefix, rules.targets.size());
    for (const Clip& dial : dials) {
      dial.onClick([=] {
        dial.showNext();
        const auto onTarget = [](const Clip& each, int target) { return each.frame() == target; };
        // The frames are read after showNext(), so the completing tap counts.
        if (rules.gates() && std::equal(dials.begin(), dials.end(), rules.targets.begin(), onTarget)) {
          rules.tail(place);
        }
      });
    }
  };
}

}  // namespace latchkey
