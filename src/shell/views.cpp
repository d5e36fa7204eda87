/*
 * Switches a room between its hotspots and one open view. Arming gives live hotspots their click
 * handlers, opening a view blocks further taps, and closing ends in release, which arms the room
 * again.
 */
#include "shell/views.hpp"

namespace latchkey {
namespace {

constexpr int liveLook = 1;
constexpr int usedLook = 2;

}  // namespace

Clip Views::clipOf(View view) const { return room_["m" + std::to_string(view.number)]; }

Clip Views::hotspotOf(View view) const { return room_["d" + std::to_string(view.number)]; }

void Views::add(View view) {
  all_.insert(view);
  enlist(view);
}

void Views::retire(View view) {
  ignoreHotspots_ = false;
  live_.erase(view);
  hotspotOf(view).disarm();
  hotspotOf(view).setVisible(false);  // It keeps its frame until the next arm, but must not glint meanwhile.
}

void Views::arm() {
  ignoreHotspots_ = false;
  onArm_();
  for (const View view : all_) {
    hotspotOf(view).show(live_.contains(view) ? liveLook : usedLook);
    hotspotOf(view).setVisible(true);
  }
  for (const View view : live_) {
    depths_[view] = clipOf(view).depth();
    hotspotOf(view).onClick([this, view] { open(view); });
  }
}

void Views::open(View view) {
  // Hotspots keep their handlers while a view is open, so this check is what stops a second one
  // from opening.
  if (ignoreHotspots_) return;
  sound_.play(Effect::viewOpens);
  hotspotOf(view).show(usedLook);
  openedLast_ = view;
  ignoreHotspots_ = true;
  clipOf(view).raise();
  clipOf(view).show(openFrame);
}

void Views::close() {
  for (const View view : all_) clipOf(view).show(closedFrame);
  release();
}

void Views::release() {
  // The depth is restored before arm records depths anew; otherwise the raised position would
  // become the view's regular place.
  if (openedLast_) clipOf(*openedLast_).setDepth(depths_.at(*openedLast_));
  arm();
}

}  // namespace latchkey
