/*
 * Passes effects and music to the speaker while the switch is on. Switching off silences
 * everything, and restartMusic also asks the shared PlayState before it touches the speaker.
 */
#include "shell/sound.hpp"

namespace latchkey {
namespace {

const char* nameOf(Effect effect) {
  switch (effect) {
    case Effect::viewOpens:
      return "Zoombut1";
    case Effect::viewCloses:
      return "but4";
    case Effect::pickup:
      return "object";
    case Effect::hudButton:
      return "but2";
    case Effect::levelSelect:
      return "shake";
    case Effect::digit:
      return "number";
    case Effect::solved:
      return "puzzlesolved";
    case Effect::door:
      return "Door1";
  }
  return "";
}

}  // namespace

void Sound::toggle() {
  on_ = !on_;
  if (on_) {
    startMusic();
  } else {
    stopAll();
  }
}

void Sound::play(Effect effect) {
  if (on_) speaker_.playEffect(nameOf(effect));
}

void Sound::startMusic() {
  if (on_) speaker_.playMusic("bgSound");
}

void Sound::restartMusic() {
  // Returning ahead of stopAll leaves whatever is playing untouched when music may not start.
  if (!on_ || !play_.inProgress || play_.inBackground || play_.connectionLost || play_.walkthroughPending)
    return;
  stopAll();
  startMusic();
}

}  // namespace latchkey
