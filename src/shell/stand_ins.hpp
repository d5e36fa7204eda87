#pragma once

#include <functional>
#include <map>
#include <set>

#include "platform/platform.hpp"
#include "stage/scope.hpp"
#include "stage/stage.hpp"

namespace latchkey {

/// What stands in on a desktop for a phone's tilt sensor and second finger: the on-screen tilt control, the
/// fingertips that the mouse has left down, and a line that tells how to leave one.
///
/// The control's two buttons, `tiltLeft` and `tiltRight`, lie low in the room's left and right margins.
/// They show while a level steers by tilt on a device without a sensor, and a pointer or a finger that holds
/// one tilts that way, as Left and Right do. The hint, `touchHint`, lies in the top strip while the stage
/// shows a clip that a finger can start on and the device has no touch screen.
class StandIns {
 public:
  StandIns(Stage& stage, const Platform& device, TiltReading& reading, std::function<bool()> tiltArmed);
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;
  ~StandIns();

  /// Draws a parked fingertip there.
  void park(int finger, Point at);
  /// Takes its fingertip away, once it has been picked up or lifted.
  void lift(int finger);
  /// Brings what is shown up to date with the stage; the stage calls it after every pass.
  void refresh();

 private:
  void hold(Key side, int holder);
  void letGo(int holder);
  void showHolds();

  Stage& stage_;
  const Platform& device_;
  TiltReading& reading_;
  std::function<bool()> tiltArmed_;
  Scope scope_;
  std::map<int, Clip> tips_;
  /// The fingers, and the pointer as -1, that hold each button down.
  std::array<std::set<int>, 2> holders_;
  bool refreshing_ = false;
};

}  // namespace latchkey
