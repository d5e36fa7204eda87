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

  void save(Store& store);
  /// A key that is missing, or has the wrong shape or range, leaves its part of the progress as it is.
  void load(const Store& store);
  static bool canContinue(const Store& store);

 private:
  void set(int level, LevelStatus status) { statuses_.at(static_cast<size_t>(level - 1)) = status; }

  std::array<LevelStatus, levelCount> statuses_{};
  int marker_ = 0;
};

}  // namespace latchkey
