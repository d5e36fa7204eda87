#pragma once

#include "shell/level_flow.hpp"

namespace latchkey {

/// The chapter carousel and, behind each of its pictures, a page of 25 level buttons.
class LevelSelect {
 public:
  LevelSelect(LevelFlow::Services services, LevelFlow& flow);
  LevelSelect(const LevelSelect&) = delete;
  LevelSelect& operator=(const LevelSelect&) = delete;

  /// Goes to the carousel, turned to a chapter that has just opened (counted in play order from 0).
  void presentChapter(size_t chapter);

 private:
  void enter();
  void setUpCarousel(const Clip& select);
  void setUpPage(const Clip& select, size_t chapter);
  void drawStatuses(const Clip& page, int firstLevel) const;
  void start(int level, bool current);

  LevelFlow::Services s_;
  LevelFlow& flow_;
};

}  // namespace latchkey
