#pragma once

#include <vector>

#include "platform/events.hpp"
#include "stage/clip.hpp"

namespace latchkey {

class Stage;

enum class Easing { quadraticOut, linear };

/// Where a tween takes one property of a clip's pose.
struct Goal {
  double Pose::*property;
  double value;
};

/// Owns delays, tweens and listeners: whatever it started ends, without a callback, when it does.
/// A scope must not outlive its stage.
class Scope {
 public:
  enum class Role {
    /// Its delays are part of something that the player is waiting for.
    play,
    /// It works in the background, and does not keep the stage from counting as settled.
    service,
    /// It keeps count of something off the stage, such as the play time: like a service, and besides, what
    /// it calls changes nothing that is shown.
    bookkeeping,
  };

  explicit Scope(Stage& stage, Role role = Role::play) : stage_(stage), role_(role) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  ~Scope() { cancel(); }

  /// Delays due together fire in the order in which they were started.
  void after(Time delay, Action action);
  void every(Time period, Action action);

  /// Ends on the exact goals, then calls `done`, even if the clip has been discarded meanwhile. It takes each
  /// property away from any running tween of the clip; one that is left with none is dropped.
  void tween(const Clip& clip, const std::vector<Goal>& goals, Time duration, Action done = {},
             Easing easing = Easing::quadraticOut);
  void glide(const Clip& clip, Point to, Time duration, Action done = {},
             Easing easing = Easing::quadraticOut);
  /// Glides along the smooth curve that passes through `via` halfway.
  void glide(const Clip& clip, Point via, Point to, Time duration, Action done = {},
             Easing easing = Easing::quadraticOut);

  /// Hears the gesture anywhere, after the clips have, unless input is locked. One listener a gesture; an
  /// empty action removes it.
  void listen(Gesture gesture, Action listener);
  /// Hears the end of every touch on the stage, unless input is locked. Listeners run in the order of their
  /// first subscription; the key's second one only replaces its action, and an empty action removes it.
  void listenTouchEnd(int key, TouchAction listener);
  /// Runs the action on every frame of the timelines, 30 a second, after the clips have moved on, until it is
  /// replaced or an empty action ends it, also from inside itself. It does not keep the stage from settling.
  void eachFrame(Action action);

  void cancel();
  Role role() const { return role_; }

 private:
  Stage& stage_;
  Role role_;
};

}  // namespace latchkey
