#pragma once

#include <functional>
#include <map>

#include "shell/inventory.hpp"
#include "shell/item_panel.hpp"
#include "shell/tilt.hpp"
#include "shell/views.hpp"

namespace latchkey {

/// One stay in one level, and all that a level's rules may touch. Leaving the level by any way destroys it
/// with its marks, items, delays, tweens and listeners, and releases the input lock.
struct Visit {
  Visit(Stage& onStage, Sound& withSound, const TiltReading& tiltReading, Clip roomClip, Action onArm,
        Action onExit);
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
  ~Visit();

  /// Takes the level's exit. The visit is gone when this returns, so it must be a handler's last act.
  void leave() const;

  Stage& stage;
  Sound& sound;
  const Clip room;
  Scope scope;
  ItemMarks marks;
  Views views;
  ItemPanel panel;
  Inventory inventory;
  Tilt tilt;

 private:
  Action onExit_;
};

/// Sets up a level's room at the start of a visit.
using LevelRules = std::function<void(Visit&)>;
/// By level number. Level N's art is the scene "rooms/levelNNN".
using LevelTable = std::map<int, LevelRules>;

}  // namespace latchkey
