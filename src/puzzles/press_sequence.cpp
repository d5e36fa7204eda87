/*
 * Records the order of button presses and compares it with the answer, after each press or, if a
 * submit clip is named, when that is tapped. A refused submission shows its look for 500ms, then
 * the step runs again.
 */
#include "puzzles/press_sequence.hpp"

namespace latchkey {
namespace {

constexpr int idleLook = 1;
constexpr int pressedLook = 2;
constexpr int wrongLook = 2;
constexpr int rightLook = 3;

}  // namespace

Step pressSequence(const PressSequence& rules) {
  return [rules](const Place& place) {
    // A supplied entry carries its presses over into a rerun; otherwise each run begins with an
    // empty one.
    const auto entry = rules.entry ? rules.entry : std::make_shared<std::vector<int>>();
    const auto accepted = [=] { return *entry == rules.answer && rules.gates(); };

    int number = 0;
    for (const Clip& button : place.numbered(rules.prefix, rules.buttons)) {
      button.show(idleLook);
      // The number is fixed as each handler is made, so buttons count from 1.
      button.onClick([=, pressed = ++number] {
        rules.feedback(place.at(button));
        entry->push_back(pressed);
        if (rules.submit.empty() && accepted()) rules.tail(place);
      });
    }
    if (rules.submit.empty()) return;

    const Clip submit = place[rules.submit];
    submit.show(idleLook);
    submit.onClick([=] {
      submit.show(accepted() ? rightLook : wrongLook);
      (accepted() ? rules.tail : pause(500ms, pressSequence(rules)))(place);
    });
  };
}

// As feedback it runs on the pressed button's place, so that button is the one disarmed.
Step staysPressed() {
  return {show(pressedLook), [](const Place& place) { place.clip.disarm(); }};
}

}  // namespace latchkey
