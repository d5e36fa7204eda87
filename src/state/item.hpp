#pragma once

#include <compare>
#include <set>

namespace latchkey {

/// Something the player can carry. Ids run from 1 to itemCount across the whole game.
struct Item {
  int id = 0;

  friend auto operator<=>(const Item&, const Item&) = default;
};

inline constexpr int itemCount = 182;

/// What has become of the items during one visit to a level.
struct ItemMarks {
  std::set<Item> taken;
  std::set<Item> used;
};

}  // namespace latchkey
