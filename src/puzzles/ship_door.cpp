/*
 * Builds the stages of a door worked by a tap, an item and a last tap, and the steps of a
 * compartment whose opener can be passed in as a beside step. The beside steps stand last in their
 * lists, so a progress jump earlier in the list leaves them out.
 */
#include "puzzles/ship_door.hpp"

namespace latchkey {

std::vector<Step> threeStepDoor(const ThreeStepDoor& rules) {
  constexpr Time fade = 400ms;
  const Step used = rules.picture.empty() ? next() : reveal({rules.picture, fade}, next());
  const Step conceal = rules.picture.empty() ? Step{} : latchkey::conceal(rules.picture);
  return {
      {tapOnce("mc1", rules.tapped), rules.beside1},
      {use("mc2", rules.item, used), conceal, rules.beside2},
      tap("mc3", {set(rules.solved), lock(), retire(rules.view), show(4)}),
      {sound(Effect::solved), after(rules.delay, openDoor())},
  };
}

Step tapMarker(Flag tapped) {
  return [=](const Place& place) { place["r1"].show(tapped() ? 2 : 1); };
}

Step compartmentOpener(const SideCompartment& compartment, int onStage) {
  const Step open = tap("rc" + std::to_string(onStage), show(compartment.stage));
  // Whether the item is taken is asked when the step runs, so on a later entry the opener is not
  // armed.
  return {showClose(), [=](const Place& place) {
            if (!place.visit.marks.taken.contains(compartment.item)) open(place);
          }};
}

Step compartment(const SideCompartment& compartment) { return {zoomedIn(), pickup("pt1", compartment.item)}; }

}  // namespace latchkey
