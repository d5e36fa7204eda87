/*
 * Moves a bar on with each stage frame until its label is "a2", then reports the time up.
 */
#include "puzzles/timer_bar.hpp"

namespace latchkey {

void TimerBar::start(const Clip& bar, Action timeUp) {
  bar.onFrame("a2", [bar] { bar.stop(); });
  ticks_.eachFrame([this, bar, timeUp = std::move(timeUp)] {
    if (!outOfTime(bar)) {
      bar.showNext();
      return;
    }
    // Stopped first, so a bar that timeUp starts is not cancelled here.
    stop();
    timeUp();
  });
}

}  // namespace latchkey
