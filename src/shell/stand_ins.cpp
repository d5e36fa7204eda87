#include "shell/stand_ins.hpp"

#include <array>
#include <utility>
#include <vector>

namespace latchkey {
namespace {

constexpr int pointer = -1;
constexpr int fingerEnds = 1;
constexpr std::array<std::pair<Key, const char*>, 2> buttons{
    {{Key::left, "tiltLeft"}, {Key::right, "tiltRight"}}};

}  // namespace

StandIns::StandIns(Stage& stage, const Platform& device, TiltReading& reading,
                   std::function<bool()> tiltArmed)
    : stage_(stage),
      device_(device),
      reading_(reading),
      tiltArmed_(std::move(tiltArmed)),
      scope_(stage, Scope::Role::service) {
  scope_.listen(Gesture::release, [this] { letGo(pointer); });
  scope_.listenTouchEnd(fingerEnds, [this](const Touch& touch) { letGo(touch.id); });
  stage_.afterEachPass([this] { refresh(); });
  refresh();
}

// The stage's callback captures this object, so it is replaced by an empty one.
StandIns::~StandIns() { stage_.afterEachPass({}); }

void StandIns::park(int finger, Point at) {
  auto [tip, fresh] = tips_.try_emplace(finger);
  // Parking the same finger again moves its one fingertip, and a new clip is added only if the old
  // one has gone from the stage.
  if (fresh || !tip->second.alive())
    tip->second = stage_.root().add("screens/fingertip", "fingertip" + std::to_string(finger));
  tip->second.moveTo(at);
}

void StandIns::lift(int finger) {
  const auto tip = tips_.find(finger);
  if (tip == tips_.end()) return;
  // The clip is copied because erasing the entry would destroy the one the iterator points to.
  const Clip clip = tip->second;
  tips_.erase(tip);
  if (clip.alive()) clip.remove();
}

void StandIns::refresh() {
  if (std::exchange(refreshing_, true)) return;
  const Clip root = stage_.root();
  std::vector<Clip> shown;
  for (const auto& [side, name] : buttons) {
    if (const std::optional<Clip> button = root.find(name)) {
      // A button that was built afresh has no handlers, so they are set at every refresh; on a
      // button that stayed they merely replace the old ones.
      button->onPress([this, side = side] { hold(side, pointer); });
      button->onTouch(TouchPhase::begin, [this, side = side](const Touch& touch) { hold(side, touch.id); });
      button->setVisible(false);
      shown.push_back(*button);
    }
  }
  // The hint is for the level's own controls, so it is judged with the tilt control hidden.
  if (const std::optional<Clip> hint = root.find("touchHint")) {
    hint->setVisible(!device_.hasTouchScreen() && stage_.showsTouchControls());
  }
  const bool controlShown = !device_.hasTiltSensor() && tiltArmed_();
  for (const Clip& button : shown) button.setVisible(controlShown);
  // A lock or a hidden button lets go, as no release could reach it then.
  if (!controlShown || stage_.inputLocked()) {
    holders_ = {};
    showHolds();
  }
  refreshing_ = false;
}

void StandIns::hold(Key side, int holder) {
  // The side's value is the index, so left and right must be 0 and 1.
  holders_.at(static_cast<size_t>(side)).insert(holder);
  showHolds();
}

void StandIns::letGo(int holder) {
  // One side stays held until its last holder leaves: with the pointer (-1) and finger 3 on the
  // left button, releasing the pointer leaves {3} and the tilt goes on.
  for (std::set<int>& held : holders_) held.erase(holder);
  showHolds();
}

void StandIns::showHolds() {
  for (const auto& [side, name] : buttons) {
    const bool held = !holders_.at(static_cast<size_t>(side)).empty();
    reading_.holdControl(side, held);
    if (const std::optional<Clip> button = stage_.root().find(name)) {
      if (button->frameCount() >= 2) button->show(held ? 2 : 1);
    }
  }
}

}  // namespace latchkey
