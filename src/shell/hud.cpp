/*
 * Arms the buttons over the levels and the two settings menus, which are opened and put away by
 * changing their y. Going to a level or to the level select arms them afresh for that place.
 */
#include "shell/hud.hpp"

#include <array>

namespace latchkey {
namespace {

constexpr double menuShownY = 0;
constexpr double menuHiddenY = -600;
constexpr int firstLevelWithSecondSkin = 51;
constexpr std::array menus{"menubg", "menubg1"};

}  // namespace

void Hud::showForLevel(int level, const Commands& commands) {
  setShown(true);
  // Level 50 still has skin 1; level 51 is the first with skin 2.
  setSkin(level >= firstLevelWithSecondSkin ? 2 : 1);
  root_["pannals.l1"].setTakesInput(false);

  const Clip menu = root_["menubg"];
  armMenu(menu);
  // armButton moves both menus away before it runs the command, so this one ends up at menuShownY.
  armButton(root_["hm_btn"], [menu] { menu.set(&Pose::y, menuShownY); });
  armButton(root_["reset_btn"], commands.restart);
  armButton(menu["d2"], commands.skip);
  armButton(menu["d4"], commands.home);
}

void Hud::hideForLevelSelect() {
  setShown(false);
  setSkin(1);
  root_["BlackTween1"].setVisible(false);
  root_["vid"].setVisible(false);
  armMenu(root_["menubg1"]);
  armSettingsButton(root_["set_btn"]);
}

void Hud::armSettingsButton(const Clip& button) const {
  button.onClick([menu = root_["menubg1"]] { menu.set(&Pose::y, menuShownY); });
}

void Hud::setShown(bool shown) const {
  for (const char* name : {"pannals", "hm_btn", "walk_btn", "reset_btn"}) root_[name].setVisible(shown);
}

void Hud::setSkin(int frame) const {
  for (const char* name : {"pannals.l1", "pannals.l2", "reset_btn"}) root_[name].show(frame);
}

void Hud::armMenu(const Clip& menu) {
  showSoundSwitch();
  // The empty command leaves only the click and the putting away, so this button just closes the
  // menu.
  armButton(menu["d1"], [] {});
  menu["snd"].onPress([this] {
    sound_.toggle();
    showSoundSwitch();
  });
}

/// Every such button clicks and puts the menus away before it does its own work.
void Hud::armButton(const Clip& button, Action command) {
  button.onPress([this, command = std::move(command)] {
    sound_.play(Effect::hudButton);
    for (const char* menu : menus) root_[menu].set(&Pose::y, menuHiddenY);
    command();
  });
}

void Hud::showSoundSwitch() const {
  // Both menus show the one sound setting, so both switches are redrawn together.
  for (const char* menu : menus) root_[menu]["snd"].show(sound_.on() ? 1 : 2);
}

}  // namespace latchkey
