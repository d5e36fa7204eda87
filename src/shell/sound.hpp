#pragma once

#include "platform/platform.hpp"
#include "shell/play_state.hpp"

namespace latchkey {

enum class Effect { viewOpens, viewCloses, pickup, hudButton, levelSelect, digit, solved, door };

/// Effects and music, behind the one sound switch.
class Sound {
 public:
  Sound(Speaker& speaker, const PlayState& play) : speaker_(speaker), play_(play) {}

  bool on() const { return on_; }
  /// Switching on starts the music whatever else holds.
  void toggle();

  void play(Effect effect);
  void startMusic();
  /// Stops all sound and starts the music afresh, unless anything in the play state forbids music.
  void restartMusic();
  void stopMusic() { speaker_.stopMusic(); }
  void stopAll() { speaker_.stopAll(); }

 private:
  Speaker& speaker_;
  const PlayState& play_;
  bool on_ = true;
};

}  // namespace latchkey
