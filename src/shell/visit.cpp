/*
 * Ties a level's parts together for one stay: a press in the inventory opens the item panel, and
 * the exit goes through leave.
 */
#include "shell/visit.hpp"

namespace latchkey {

Visit::Visit(Stage& onStage, Sound& withSound, const TiltReading& tiltReading, Clip roomClip, Action onArm,
             Action onExit)
    : stage(onStage),
      sound(withSound),
      room(std::move(roomClip)),
      scope(stage),
      views(room, sound, std::move(onArm)),
      panel(stage.root()["pan"]),
      inventory(stage, sound, [this](Item item) { panel.open(item); }),
      tilt(stage, tiltReading),
      onExit_(std::move(onExit)) {}

Visit::~Visit() {
  stage.stopDrag();
  stage.unlockInput();
}

void Visit::leave() const {
  // Running the exit destroys this visit and its onExit_, so a local copy is called.
  const Action exit = onExit_;
  exit();
}

}  // namespace latchkey
