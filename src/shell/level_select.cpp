/*
 * Runs the screen behind the root label "main". Entering it hangs scripts on the frames of the
 * clip "ldor": "a1" sets up the carousel, and each chapter's label sets up a page of buttons. The
 * carousel picture's frame number tells which chapter is chosen, and a press on an unlocked button
 * passes through start to LevelFlow.
 */
#include "shell/level_select.hpp"

namespace latchkey {
namespace {

// The looks of a level button.
constexpr int lockedLook = 1;
constexpr int completedLook = 2;
constexpr int currentLook = 3;

// Chapter 0 has its page at "a2", since "a1" is the carousel.
std::string pageLabel(size_t chapter) { return "a" + std::to_string(chapter + 2); }

Clip buttonOf(const Clip& page, int place) { return page["m" + std::to_string(place)]; }

}  // namespace

LevelSelect::LevelSelect(LevelFlow::Services services, LevelFlow& flow) : s_(services), flow_(flow) {
  s_.stage.root().onFrame("main", [this] { enter(); });
  for (const int firstLevel : chapterStarts) {
    s_.stage.defineClass("ChapterLockIcon" + std::to_string(firstLevel),
                         [this, firstLevel](const Clip& icon) {
                           if (s_.progress.status(firstLevel) == LevelStatus::reached) icon.show(2);
                         });
  }
}

void LevelSelect::presentChapter(size_t chapter) {
  flow_.goToLevelSelect();
  // The level select must be on show before this lookup, which throws if the clip is not there.
  const Clip select = s_.stage.root()["ldor"];
  select["r3"].show(static_cast<int>(chapter) + 1);
  // The last chapter in play order has no next arrow, so its previous arrow is the way to the others.
  if (chapter + 1 == chapterCount) {
    select["r2"].setVisible(false);
    select["r1"].setVisible(true);
  }
}

void LevelSelect::enter() {
  // Sound::restartMusic starts nothing while this is false.
  s_.play.inProgress = true;
  s_.hud.hideForLevelSelect();
  const Clip select = s_.stage.root()["ldor"];
  // If the clip already stands on "a1", onFrame still runs the script in the current pass, so
  // registering it here is not too late.
  select.onFrame("a1", [this, select] { setUpCarousel(select); });
  for (size_t chapter = 0; chapter < chapterCount; ++chapter) {
    select.onFrame(pageLabel(chapter), [this, select, chapter] { setUpPage(select, chapter); });
  }
}

void LevelSelect::setUpCarousel(const Clip& select) {
  s_.walkthrough.reset();
  // A chapter's last level is left out, as LevelFlow::exit hands it to solveChapter instead.
  if (!endsChapter(s_.play.level)) s_.progress.markReached(s_.play.level);

  const Clip previous = select["r1"];
  const Clip next = select["r2"];
  const Clip picture = select["r3"];
  // Both arrows are judged again after each action, from the frame the picture then shows: frame 1
  // hides the previous arrow and frame chapterCount hides the next one.
  const auto arm = [=, this](const Clip& control, const Action& action) {
    control.onClick([=, this] {
      s_.sound.play(Effect::levelSelect);
      action();
      previous.setVisible(picture.frame() > 1);
      next.setVisible(picture.frame() < chapterCount);
    });
  };
  previous.setVisible(false);
  arm(previous, [picture] { picture.showPrevious(); });
  arm(next, [picture] { picture.showNext(); });
  // Picture frames count from 1 and chapters from 0, so frame 3 opens chapter 2, whose label is
  // "a4".
  arm(picture, [select, picture] { select.show(pageLabel(static_cast<size_t>(picture.frame() - 1))); });
}

void LevelSelect::setUpPage(const Clip& select, size_t chapter) {
  select["back1"].onClick([this, select] {
    s_.sound.play(Effect::levelSelect);
    select.show(1);
  });
  s_.hud.armSettingsButton(select["set_btn"]);

  const Clip page = select["dor" + std::to_string(chapter + 1)];
  drawStatuses(page, chapterStarts.at(chapter));
  for (int place = 1; place <= levelsPerChapter; ++place) {
    const Clip button = buttonOf(page, place);
    // The button's look is captured here, so drawStatuses has to run first.
    button.onClick([this, look = button.frame(), level = chapterStarts.at(chapter) + place - 1] {
      if (look != lockedLook) start(level, look == currentLook);
    });
  }
}

void LevelSelect::drawStatuses(const Clip& page, int firstLevel) const {
  for (int place = 1; place <= levelsPerChapter; ++place) {
    const LevelStatus status = s_.progress.status(firstLevel + place - 1);
    if (status == LevelStatus::notReached) continue;
    buttonOf(page, place).show(status == LevelStatus::reached ? currentLook : completedLook);
    // Reaching a level completes the look of the one before it. With places 1 to 3 reached, the
    // loop leaves 1 and 2 completed and 3 current.
    if (place > 1) buttonOf(page, place - 1).show(completedLook);
  }
}

void LevelSelect::start(int level, bool current) {
  s_.sound.play(Effect::levelSelect);
  const size_t chapter = chapterOf(level);
  if (chapter >= (current ? 2 : 1)) s_.walkthrough.requestAdvert();
  // This must come before goToLevel, which overwrites play.level on entering the new level.
  if (current && chapter == 0 && chapterOf(s_.play.level) == 0) s_.progress.markReached(s_.play.level);
  flow_.goToLevel(level);
}

}  // namespace latchkey
