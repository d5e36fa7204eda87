#pragma once

#include <memory>
#include <optional>

#include "puzzles/step.hpp"

namespace latchkey {

/// Moves one clip sideways as the device tilts. Each reading is one whole step: x goes down by 30 times the
/// reading (in g), with no smoothing and no dead zone, so tilting the right edge down moves the clip right.
/// A room arms it, stops it at the points its puzzle names, and may arm it again; the visit's end stops it.
class TiltSteering {
 public:
  struct Rules {
    Clip clip;
    Time interval = 50ms;
    /// While this holds a reading does nothing at all, such as while a view is open. Never by default.
    std::function<bool()> ignoredWhile;
    /// The least and the greatest x, asked at each reading; none if empty.
    std::function<double()> lowest;
    std::function<double()> highest;
    /// The clip never goes below the x it had when it was armed.
    bool neverBelowArmedX = false;
    /// An x at or beyond 0 is set to 0, and the steering stops there: the clip has reached its end.
    bool endsAtZero = false;
    /// The room's own tests of the new place, after every reading that moved the clip.
    Action afterMove;
  };

  static constexpr double stepPerG = 30;

  TiltSteering(Tilt& tilt, Rules rules) : tilt_(tilt), rules_(std::move(rules)) {}
  TiltSteering(const TiltSteering&) = delete;
  TiltSteering& operator=(const TiltSteering&) = delete;

  /// Arming again while armed changes nothing: the clip still moves once a reading.
  void arm();
  void stop() { tilt_.stop(); }
  bool armed() const { return tilt_.armed(); }

 private:
  void take(double reading);

  Tilt& tilt_;
  Rules rules_;
  std::optional<double> armedX_;
  /// Lets a reading that comes after this has gone do nothing.
  std::shared_ptr<TiltSteering*> self_ = std::make_shared<TiltSteering*>(this);
};

}  // namespace latchkey
