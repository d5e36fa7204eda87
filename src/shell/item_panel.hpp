#pragma once

#include <map>

#include "stage/clip.hpp"
#include "state/flag.hpp"
#include "state/item.hpp"

namespace latchkey {

/// The panel that shows an item up close when it is pressed in the bar. A level lists its own items here.
class ItemPanel {
 public:
  struct Row {
    /// The panel's frame K, whose sub-clip "dorK" shows the scene "panels/K".
    int frame = 0;
    Condition required;
    /// Gets the sub-clip, which is built afresh at every opening.
    std::function<void(const Clip&)> onOpen;
  };

  explicit ItemPanel(Clip panel);
  ItemPanel(const ItemPanel&) = delete;
  ItemPanel& operator=(const ItemPanel&) = delete;
  ~ItemPanel();

  void list(Item item, Row row) { rows_[item] = std::move(row); }
  /// Does nothing while the panel is open, or if the item has no row that applies.
  void open(Item item) const;
  void close() const;

 private:
  Clip panel_;
  std::map<Item, Row> rows_;
};

}  // namespace latchkey
