#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/geometry.hpp"

namespace latchkey {

using namespace std::chrono_literals;
/// A span of time, or a moment counted from the launch.
using Time = std::chrono::milliseconds;

inline constexpr int timelineFramesPerSecond = 30;

/// The keys that stand in for tilting.
enum class Key { left, right };

/// What a device tells the game. Every mouse gesture, and the first finger down on a touch screen, also give
/// the pointer events (press, move, release), so a room that knows only the pointer works with both.
struct Event {
  enum class Kind {
    press,
    move,
    release,
    /// A finger, by `finger`.
    touchBegin,
    touchMove,
    touchEnd,
    /// The mouse left a fingertip down at `at`, and took it up again; neither ends the touch.
    touchPark,
    touchResume,
    /// The tilt sensor's reading: the x of gravity on the landscape screen, in g, in `tilt`.
    tilt,
    keyDown,
    keyUp,
    activate,
    deactivate,
    networkChange,
    quit,
  };

  Kind kind;
  Point at = {};
  int finger = 0;
  double tilt = 0;
  Key key = Key::left;
};

/// Thins out pointer moves, and each finger's, to at most one a timeline frame, each some way from the last.
/// Puzzles that count moves then feel the same under a finger, a creeping mouse and one that reports a
/// thousand times a second.
class MoveMerger {
 public:
  /// Notes an event from the device, and appends it to `out` unless it is a move.
  void take(const Event& event, std::vector<Event>& out);
  /// Appends the waiting moves whose turn has come.
  void flush(Time now, std::vector<Event>& out);
  /// When the first waiting move, if any, is due.
  std::optional<Time> due() const;

 private:
  struct Track {
    std::optional<Point> waiting;
    Point last;
    Time nextTurn{0};
  };

  /// The pointer's under the key -1, a finger's under its id.
  std::map<int, Track> tracks_;
};

/// A touch screen's fingers: each gives touch events by its id, and the first one down drives the pointer.
class TouchScreen {
 public:
  /// Takes a touchBegin, touchMove or touchEnd.
  void take(const Event& touch, std::vector<Event>& out);

 private:
  std::optional<int> pointerFinger_;
};

/// The mouse as fingers, for rooms that need two. A left press puts a finger down (and presses the pointer),
/// moves drag it, and a plain left release lifts it. A left release with Shift held, or a right press, parks
/// the fingertip: that touch stays down where it is. A left press on a parked fingertip picks that finger up
/// again. A plain left release lifts every finger: the dragged one first, then the parked ones in the order
/// in which they were parked.
class MouseFingers {
 public:
  /// How near a press must come to a parked fingertip to pick it up.
  static constexpr double reach = 24;

  void leftPress(Point at, std::vector<Event>& out);
  void move(Point at, std::vector<Event>& out);
  void leftRelease(Point at, bool shift, std::vector<Event>& out);
  /// Parks the dragged finger, or else puts a parked one down here.
  void rightPress(Point at, std::vector<Event>& out);

  /// By finger, in the order in which they were parked.
  const std::vector<std::pair<int, Point>>& parked() const { return parked_; }

 private:
  void park(int finger, Point at, std::vector<Event>& out);

  int nextFinger_ = 1;
  std::optional<int> dragged_;
  /// From the mouse to the dragged fingertip.
  Point grip_;
  Point mouse_;
  bool parkedByRightPress_ = false;
  std::vector<std::pair<int, Point>> parked_;
};

/// The device's tilt as the game reads it: the sensor's reading, plus a stand-in of 0.3 g while a tilt key
/// or the on-screen control is held. Tilting left gives a positive x, so Left adds and Right takes away; both
/// held at once give nothing.
class TiltReading {
 public:
  static constexpr double standIn = 0.3;

  void setSensor(double x) { sensor_ = x; }
  void holdKey(Key key, bool held) { keys_.at(static_cast<size_t>(key)) = held; }
  void holdControl(Key key, bool held) { control_.at(static_cast<size_t>(key)) = held; }
  double x() const;

 private:
  double sensor_ = 0;
  std::array<bool, 2> keys_{};
  std::array<bool, 2> control_{};
};

}  // namespace latchkey
