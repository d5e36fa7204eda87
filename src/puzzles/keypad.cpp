/*
 * Arms the digit keys, the delete key and OK around one display, whose text is the sole record of
 * the entry. Digits append to it and may clear it, but only OK runs the tail.
 */
#include "puzzles/keypad.hpp"

namespace latchkey {

Step keypad(const Keypad& rules) {
  return [rules](const Place& place) {
    // The display is the entry.
    const Clip display = place["txt"];
    const size_t clearLength = rules.clearLength > 0 ? rules.clearLength : rules.code.size();
    display.setText("");

    for (char digit = '0'; digit <= '9'; ++digit) {
      place[std::string{'n', digit}].onClick([=] {
        display.setText(display.text() + digit);
        rules.onDigit(place);
        if (display.text().size() >= clearLength && !(display.text() == rules.code && rules.gates())) {
          // The delay leaves the last digit on show for a moment. With a four-digit code and
          // clearLength 0, a wrong fourth digit triggers this.
          place.visit.scope.after(100ms, [display] { display.setText(""); });
        }
      });
    }
    place["wrongbtn"].onClick([display] {
      if (!display.text().empty()) display.setText(display.text().substr(0, display.text().size() - 1));
    });
    place["ok_but"].onClick([=] {
      if (display.text() == rules.code && (!rules.okTestsGates || rules.gates())) rules.tail(place);
    });
  };
}

}  // namespace latchkey
