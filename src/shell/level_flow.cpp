/*
 * Drives visits from the root timeline. Showing a level's label runs enter, which records
 * progress, loads the room and builds the Visit; the room's frame "a1" then runs the level's
 * rules. The room's exit and the skip button meet in exit, which goes on to the next level or
 * reports the end of a chapter.
 */
#include "shell/level_flow.hpp"

namespace latchkey {
namespace {

/// From this level on, entering stores the main timeline's frame number as the saved-game marker.
constexpr int firstMarkingLevel = 78;

std::string labelOf(int level) { return "f" + std::to_string(level); }

}  // namespace

LevelFlow::LevelFlow(Services services, LevelTable levels, std::function<void(int)> onChapterEnd)
    : s_(services), levels_(std::move(levels)), onChapterEnd_(std::move(onChapterEnd)) {
  for (int level = 1; level <= levelCount; ++level) {
    s_.stage.root().onFrame(labelOf(level), [this, level] { enter(level); });
  }
}

void LevelFlow::goToLevel(int level) {
  // The old visit ends before the frame changes, so its destructors work on the stage it was
  // played on.
  visit_.reset();
  s_.stage.root().show(labelOf(level));
}

void LevelFlow::goToLevelSelect() {
  visit_.reset();
  s_.stage.root().show("main");
}

void LevelFlow::enter(int level) {
  s_.play.level = level;
  s_.progress.markReached(level);
  if (level >= firstMarkingLevel) s_.progress.setMarker(s_.stage.root().frame());
  s_.hud.showForLevel(
      level,
      {.skip = [this] { skip(); }, .restart = [this] { restart(); }, .home = [this] { goToLevelSelect(); }});
  s_.walkthrough.armButtons();

  const Clip holder = s_.stage.root()["dor" + std::to_string(level)];
  holder.load("rooms/" + levelName(level));
  visit_ = std::make_unique<Visit>(
      s_.stage, s_.sound, s_.tilt, holder["dor"], [this] { s_.connection.test(); }, [this] { exit(); });
  visit_->room.onFrame("a1", [this, level] {
    // The rules run before arm, so the views they add get their hotspot handlers at once.
    levels_.at(level)(*visit_);
    visit_->views.arm();
  });
}

void LevelFlow::exit() {
  const int level = s_.play.level;
  if (endsChapter(level)) {
    visit_.reset();
    s_.progress.solveChapter(level);
    onChapterEnd_(level);
  } else {
    s_.walkthrough.reset();
    goToLevel(level + 1);
  }
}

void LevelFlow::skip() {
  // Skipping does nothing on a chapter's last level, so onChapterEnd_ is reached only through the
  // room's exit.
  if (!endsChapter(s_.play.level)) exit();
}

void LevelFlow::restart() {
  goToLevelSelect();  // Its frame holds nothing of the level, so the room is built afresh.
  goToLevel(s_.play.level);
}

}  // namespace latchkey
