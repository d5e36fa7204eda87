#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/geometry.hpp"

namespace latchkey {

using namespace std::chrono_literals;
/// A span of time, or a moment counted from the launch.
using Time = std::chrono::milliseconds;

inline constexpr int timelineFramesPerSecond = 30;

/// What a device tells the game. Mouse and touch give the same pointer events.
struct Event {
  enum class Kind { press, move, release, activate, deactivate, networkChange, quit };

  Kind kind;
  Point at = {};
};

/// Thins out pointer moves to at most one a timeline frame, each some way from the last. Puzzles that count
/// moves then feel the same under a finger, a creeping mouse and one that reports a thousand times a second.
class MoveMerger {
 public:
  /// Notes an event from the device, and appends it to `out` unless it is a move.
  void take(const Event& event, std::vector<Event>& out);
  /// Appends the waiting move if its turn has come.
  void flush(Time now, std::vector<Event>& out);
  /// When the waiting move, if any, is due.
  std::optional<Time> due() const;

 private:
  std::optional<Point> waiting_;
  Point last_;
  Time nextTurn_{0};
};

}  // namespace latchkey
