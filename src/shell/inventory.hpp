#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/sound.hpp"
#include "stage/stage.hpp"
#include "state/item.hpp"

namespace latchkey {

/// The items held during one visit, and the bar that shows them. Item N's icon is the scene "items/N".
class Inventory {
 public:
  static constexpr size_t slotCount = 5;

  /// `onItemPress` follows every press on an item, whether it selected or deselected it.
  Inventory(Stage& stage, Sound& sound, std::function<void(Item)> onItemPress);
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;
  /// Leaves the bar empty.
  ~Inventory();

  /// Newest first.
  const std::vector<Item>& held() const { return held_; }
  bool full() const { return held_.size() >= slotCount; }
  std::optional<Item> selected() const { return selected_; }

  /// Hides `source` and flies the item from the pointer to the bar under the input lock. Ends any selection.
  /// There must be a free slot.
  void pickUp(const Clip& source, Item item);
  /// Does nothing if the item is not held.
  void remove(Item item);
  /// Shows a held item with the picture of another scene, once its close-up has changed it.
  void redraw(Item item, const std::string& icon) const;

 private:
  Clip clipOf(Item item) const;
  void layOut() const;

  Stage& stage_;
  Sound& sound_;
  std::function<void(Item)> onItemPress_;
  Scope flight_;
  Clip bar_;
  Clip flyingIcon_;
  std::vector<Item> held_;
  std::optional<Item> selected_;
};

}  // namespace latchkey
