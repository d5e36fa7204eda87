/*
 * Keeps the held items in order and draws them in the bar's slots, with at most one selected.
 * Picking up, removing and pressing an item each change held_ or selected_ first and then call
 * layOut, which places the clips from that state.
 */
#include "shell/inventory.hpp"

#include <algorithm>

namespace latchkey {
namespace {

constexpr Glow slotGlow{.colour = 0xFFFFFF, .blur = 9, .strength = 3};
constexpr Point flightEnd{750, 143};
constexpr double flyingIconRestX = -100;
/// Off the stage, in the bar's own units.
constexpr double parkedX = 500;
constexpr int plainFrame = 1;
constexpr int selectedFrame = 2;

}  // namespace

Inventory::Inventory(Stage& stage, Sound& sound, std::function<void(Item)> onItemPress)
    : stage_(stage),
      sound_(sound),
      onItemPress_(std::move(onItemPress)),
      flight_(stage),
      bar_(stage.root()["pannals.content"]),
      flyingIcon_(stage.root()["called"]) {}

// Going through remove disarms each clip in the bar; their press handlers hold this object's
// address and must not outlive it.
Inventory::~Inventory() {
  while (!held_.empty()) remove(held_.back());
  flyingIcon_.set(&Pose::x, flyingIconRestX);
}

void Inventory::pickUp(const Clip& source, Item item) {
  stage_.lockInput();
  sound_.play(Effect::pickup);
  source.setVisible(false);
  // The newest item takes slot 0 and pushes the others along: A, B becomes C, A, B.
  held_.insert(held_.begin(), item);
  selected_.reset();

  const std::string icon = "items/" + std::to_string(item.id);
  const Clip inBar = clipOf(item);
  inBar["icon"].load(icon);
  // The clip takes its slot unseen and appears when the flying icon lands, which also unlocks
  // input.
  inBar.setVisible(false);
  inBar.onPress([this, item] {
    // A second press on the selected item deselects it. The callback runs last, when the selection
    // and the bar are up to date.
    selected_ = selected_ == item ? std::nullopt : std::optional(item);
    layOut();
    onItemPress_(item);
  });
  layOut();

  flyingIcon_.load(icon);
  flyingIcon_.moveTo(stage_.pointer());
  const Action land = [this, inBar] {
    flyingIcon_.set(&Pose::x, flyingIconRestX);
    inBar.setVisible(true);
    stage_.unlockInput();
  };
  flight_.glide(flyingIcon_, flightEnd, 200ms, land, Easing::linear);
}

// The item is taken by value, because the destructor passes held_.back(), which the erase
// destroys.
void Inventory::remove(Item item) {
  std::erase(held_, item);
  if (selected_ == item) selected_.reset();
  const Clip inBar = clipOf(item);
  inBar.disarm();
  inBar.show(plainFrame);
  inBar.set(&Pose::x, parkedX);
  layOut();
}

void Inventory::redraw(Item item, const std::string& icon) const {
  if (std::find(held_.begin(), held_.end(), item) != held_.end()) clipOf(item)["icon"].load(icon);
}

Clip Inventory::clipOf(Item item) const { return bar_["md" + std::to_string(item.id)]; }

void Inventory::layOut() const {
  for (size_t place = 0; place < slotCount; ++place) {
    const Clip slot = bar_["nn" + std::to_string(place)];
    const bool filled = place < held_.size();
    const bool chosen = filled && selected_ == held_[place];
    slot.setGlow(chosen ? std::optional(slotGlow) : std::nullopt);
    if (!filled) continue;
    clipOf(held_[place]).moveTo(slot.position());
    clipOf(held_[place]).show(chosen ? selectedFrame : plainFrame);
  }
}

}  // namespace latchkey
