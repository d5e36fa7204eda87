#pragma once

#include <array>

#include "platform/store.hpp"
#include "state/level.hpp"

namespace latchkey {

/// The numbers are those of the saved record.
enum class LevelStatus { reached = 0, notReached = 1, chapterSolved = 2 };

/// How far the player has come: all that lasts from one run to the next.
class Progress {
 public:
  static constexpr const char* storeName = "qorv701";

  /// Only level 1 is reached.
  Progress();

  LevelStatus status(int level) const { return statuses_.at(static_cast<size_t>(level - 1)); }
  /// Also takes a chapter's last level back from solved to reached.
  void markReached(int level) { set(level, LevelStatus::reached); }
  /// Marks a chapter's last level solved, and the first level of the next chapter in play order reached.
  void solveChapter(int lastLevel);

  /// The saved-game marker: 1 or more once a game has begun.
  void setMarker(int marker) { marker_ = marker; }

  /// Writes only the record's own keys.
  void save(Store& store);
  /// A key that is missing leaves its part of the progress as it is. A status out of its range counts as
  /// not reached, and every good one around it is kept; a marker that is not a count counts as 1.
  void load(const Store& store);
  static bool canContinue(const Store& store);
  /// Has the store say in one line what load() would ignore in it, and so keep a copy before saving over it.
  static void review(Store& store);

 private:
  void set(int level, LevelStatus status) { statuses_.at(static_cast<size_t>(level - 1)) = status; }

  std::array<LevelStatus, levelCount> statuses_{};
  int marker_ = 0;
};

}  // namespace latchkey
