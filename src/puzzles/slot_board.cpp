/*
 * Arms one spot for a set of items and shows those already placed; a board that is full on entry
 * goes straight to whenFull.
 */
#include "puzzles/slot_board.hpp"

#include "puzzles/item_steps.hpp"

namespace latchkey {

Step slotBoard(const SlotBoard& rules) {
  return [rules](const Place& place) {
    const Condition full = Room(place.visit).used(rules.items);
    if (full()) {
      rules.whenFull(place);
      // Reported whatever whenFull returns, so later steps of an enclosing list are left out.
      return Step::Flow::jumped;
    }

    const std::vector<Clip> pictures = place.numbered(rules.picturePrefix, rules.items.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
      pictures[k].set(&Pose::alpha, place.visit.marks.used.contains(rules.items[k]) ? 1 : 0);
    }
    place[rules.spot].onClick([=] {
      for (size_t k = 0; k < pictures.size(); ++k) {
        if (!consumeIfSelected(place.visit, rules.items[k])) continue;
        // The condition is asked when this step runs, not when the handler is armed.
        reveal({pictures[k].name(), rules.fade}, when(full, rules.whenFull))(place);
      }
    });
    return Step::Flow::proceed;
  };
}

}  // namespace latchkey
