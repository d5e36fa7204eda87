/*
 * Each tap with the tool selected sets that part's flag, then fades and drops the part, and the
 * last fall moves the clip on one frame.
 */
#include "puzzles/screw_panel.hpp"

namespace latchkey {

Step screwPanel(const ScrewPanel& rules) {
  const Step armParts = [rules](const Place& place) {
    const std::vector<Clip> parts = place.numbered(rules.prefix, rules.removed.size());
    for (size_t k = 0; k < parts.size(); ++k) {
      const Clip& part = parts[k];
      part.setVisible(!rules.removed[k]());
      part.onClick([=] {
        Visit& visit = place.visit;
        if (visit.inventory.selected() != rules.tool) return;
        rules.removed[k].set();
        part.setTakesInput(false);  // Faded out, it would still take taps meant for what it fell on.
        visit.stage.lockInput();
        // This part's flag was set above, so the fourth removal already finds the panel open here,
        // before the fall ends.
        if (rules.open()()) visit.inventory.remove(rules.tool);
        visit.scope.tween(part, {{&Pose::alpha, 0}, {&Pose::y, rules.dropY}}, 400ms,
                          Step{unlock(), when(rules.open(), next())}.boundTo(place));
      });
    }
  };
  return {skipWhen(rules.open()), armParts};
}

}  // namespace latchkey
