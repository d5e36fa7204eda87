/*
 * Shows one item's close-up at a time. Opening turns the panel to the row's frame and builds its
 * scene, and closing sends it back to frame 1, the only frame from which open proceeds.
 */
#include "shell/item_panel.hpp"

namespace latchkey {
namespace {

constexpr int closedFrame = 1;
constexpr double hiddenX = -800;

}  // namespace

ItemPanel::ItemPanel(Clip panel) : panel_(std::move(panel)) {}

ItemPanel::~ItemPanel() { close(); }

void ItemPanel::open(Item item) const {
  if (panel_.frame() != closedFrame || !rows_.contains(item) || !rows_.at(item).required()) return;
  const Row& row = rows_.at(item);
  panel_.show(row.frame);
  panel_.set(&Pose::x, 0);
  panel_["btn"].onPress([this] { close(); });
  // The lookup follows show because the sub-clip belongs to the row's frame.
  const Clip subClip = panel_["dor" + std::to_string(row.frame)];
  subClip.load("panels/" + std::to_string(row.frame));
  row.onOpen(subClip);
}

void ItemPanel::close() const {
  panel_.show(closedFrame);
  panel_.set(&Pose::x, hiddenX);
}

}  // namespace latchkey
