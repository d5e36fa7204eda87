#pragma once

#include <functional>

#include "stage/scope.hpp"

namespace latchkey {

/// Hands a level the device's tilt at a steady pace while armed: the x of gravity on the landscape screen,
/// in g, positive when the left edge is down. Without any reading at all it hands over 0, as a phone's sensor
/// at rest would. It stops by itself when the visit that owns it ends.
class Tilt {
 public:
  using Handler = std::function<void(double x)>;

  Tilt(Stage& stage, const TiltReading& reading) : scope_(stage, Scope::Role::service), reading_(reading) {}

  /// Calls the handler with the current reading once every interval, from one interval on, as a pass of its
  /// own. Arming again replaces the handler and the interval, and still gives one reading an interval.
  void arm(Handler onReading, Time interval = 50ms);
  /// Also from inside the handler.
  void stop();
  bool armed() const { return armed_; }

 private:
  Scope scope_;
  const TiltReading& reading_;
  Handler handler_;
  Time interval_{0};
  bool armed_ = false;
};

}  // namespace latchkey
