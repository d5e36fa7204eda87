/*
 * Turns each tilt reading into one step of a clip's x, held within the limits that the rules give.
 */
#include "puzzles/tilt_steering.hpp"

#include <algorithm>

namespace latchkey {

void TiltSteering::arm() {
  if (tilt_.armed()) return;
  armedX_ = rules_.clip.pose().x;
  tilt_.arm(
      [self = std::weak_ptr(self_)](double reading) {
        if (const auto steering = self.lock()) (*steering)->take(reading);
      },
      rules_.interval);
}

void TiltSteering::take(double reading) {
  if (rules_.ignoredWhile && rules_.ignoredWhile()) return;
  const Clip& clip = rules_.clip;
  double x = clip.pose().x - stepPerG * reading;
  if (rules_.lowest) x = std::max(x, rules_.lowest());
  if (rules_.neverBelowArmedX && armedX_) x = std::max(x, *armedX_);
  // Applied after the lower limits, so the highest wins where they conflict.
  if (rules_.highest) x = std::min(x, rules_.highest());
  // From x -10 a reading of -0.5 gives -10 + 15 = 5, which becomes 0 and ends the steering.
  const bool atEnd = rules_.endsAtZero && x >= 0;
  if (atEnd) x = 0;
  clip.set(&Pose::x, x);
  if (rules_.afterMove) rules_.afterMove();
  if (atEnd) stop();
}

}  // namespace latchkey
