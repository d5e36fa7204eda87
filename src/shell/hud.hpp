#pragma once

#include "shell/sound.hpp"
#include "stage/stage.hpp"

namespace latchkey {

/// The buttons that lie over every level, and the two settings menus. Both live on the level select's frame
/// and on all the levels' frames.
class Hud {
 public:
  struct Commands {
    Action skip;
    Action restart;
    Action home;
  };

  Hud(Stage& stage, Sound& sound) : root_(stage.root()), sound_(sound) {}

  void showForLevel(int level, const Commands& commands);
  void hideForLevelSelect();
  /// Makes the button open the level select's settings menu.
  void armSettingsButton(const Clip& button) const;

 private:
  void setShown(bool shown) const;
  void setSkin(int frame) const;
  void armMenu(const Clip& menu);
  void armButton(const Clip& button, Action command);
  void showSoundSwitch() const;

  Clip root_;
  Sound& sound_;
};

}  // namespace latchkey
