/*
 * Builds the game's parts around one stage, routes platform events to them and runs the screens
 * outside the levels. Each screen is set up by a handler on its frame of the root clip, so showing
 * a frame is what moves the game on: splash, start, instructions, then startGame hands over to the
 * level flow. The flow comes back through endChapter, which leads to the next chapter or the final
 * screen. The store, the progress and the play state are shared by all of these steps.
 */
#include "shell/game.hpp"

#include "shell/clip_classes.hpp"

namespace latchkey {
namespace {

constexpr int pointsPerSecond = 3;
constexpr int continueOffered = 2;

}  // namespace

namespace {

const std::string startScreenName = "screens/main";

}  // namespace

Game::Game(Platform& platform, LevelTable levels, std::shared_ptr<const Scene> startScreen)
    : platform_(platform),
      store_(platform.storeFile(Progress::storeName),
             [&platform](const std::string& line) { platform.log(line); }),
      stage_([&platform](const std::string& name) { return platform.assets().scene(name); }),
      splashDelay_(stage_),
      gameTimer_(stage_, Scope::Role::bookkeeping),
      sound_(platform.speaker(), play_),
      hud_(raiseCurtain(std::move(startScreen)), sound_),
      bannerService_(stage_, platform),
      videoService_(stage_, platform),
      banner_(bannerService_, platform),
      walkthrough_(stage_, platform, videoService_, sound_, play_),
      connection_(stage_, platform, sound_, banner_, play_),
      flow_(services(), std::move(levels), [this](int level) { endChapter(level); }),
      select_(services(), flow_),
      standIns_(stage_, platform, tilt_,
                [this] { return flow_.visit() != nullptr && flow_.visit()->tilt.armed(); }) {
  Progress::review(store_);
  const Clip notice = stage_.root()["saveNotice"];
  notice.setVisible(false);
  notice.onClick([notice] { notice.setVisible(false); });
  // Each screen hides the offline pop-up on entry, before its own set-up. Frame 1 is registered
  // with an empty set-up for that reason alone.
  const auto screen = [root = stage_.root()](const Frame& frame, const Action& setUp) {
    root.onFrame(frame, [root, setUp] {
      root["popUp"].setVisible(false);
      setUp();
    });
  };
  screen(1, [] {});
  screen("playpage", [this] { setUpStartScreen(); });
  screen("instruction", [this] {
    stage_.root()["nxt_btn"].onClick([this] {
      eraseRecord(1);
      startGame();
    });
  });
  screen("finalpage", [this] { setUpFinalScreen(); });
}

LevelFlow::Services Game::services() {
  return {stage_, play_, progress_, sound_, hud_, walkthrough_, connection_, tilt_};
}

std::shared_ptr<const Scene> Game::readStartScreen(const Assets& assets) {
  return std::make_shared<const Scene>(parseScene(assets.scene(startScreenName)));
}

// Runs while hud_ is being initialised, so that the start screen is loaded before the Hud is built
// on the stage. It uses platform_ and stage_, and the splash handler uses splashDelay_, so these
// must stay declared ahead of hud_.
Stage& Game::raiseCurtain(std::shared_ptr<const Scene> startScreen) {
  defineClipClasses(stage_, platform_);
  stage_.defineClass("SplashClip", [this](const Clip& splash) { runSplash(splash); });
  if (startScreen) stage_.offer(startScreenName, std::move(startScreen));
  stage_.root().load(startScreenName);
  return stage_;
}

void Game::handle(const Event& event) {
  switch (event.kind) {
    case Event::Kind::press:
      return stage_.press(event.at);
    case Event::Kind::move:
      return stage_.move(event.at);
    case Event::Kind::release:
      return stage_.release(event.at);
    case Event::Kind::touchBegin:
      return stage_.touch(TouchPhase::begin, event.finger, event.at);
    case Event::Kind::touchMove:
      return stage_.touch(TouchPhase::move, event.finger, event.at);
    case Event::Kind::touchEnd:
      standIns_.lift(event.finger);
      return stage_.touch(TouchPhase::end, event.finger, event.at);
    case Event::Kind::touchPark:
      return standIns_.park(event.finger, event.at);
    case Event::Kind::touchResume:
      return standIns_.lift(event.finger);
    case Event::Kind::tilt:
      return tilt_.setSensor(event.tilt);
    case Event::Kind::keyDown:
    case Event::Kind::keyUp:
      return tilt_.holdKey(event.key, event.kind == Event::Kind::keyDown);
    case Event::Kind::networkChange:
      return connection_.test();
    case Event::Kind::activate:
      play_.inBackground = false;
      return sound_.restartMusic();
    case Event::Kind::deactivate:
      // While this is set, the game timer adds no points.
      play_.inBackground = true;
      sound_.stopMusic();
      // Outside a game there is nothing to record; the final screen clears inProgress, so leaving
      // the app from there writes nothing.
      if (play_.inProgress) {
        progress_.save(store_);
        tellWhetherSaved();
      }
      return;
    case Event::Kind::quit:
      return;  // The deactivation before it has saved the game.
  }
}

// A game in progress keeps its record and score; otherwise the store is cleared and a new game
// begins.
void Game::jumpToLevel(int level) {
  if (!play_.inProgress) {
    eraseRecord(1);
    startGame();
  }
  flow_.goToLevelSelect();
  sound_.play(Effect::levelSelect);
  flow_.goToLevel(level);
}

void Game::runSplash(const Clip& splash) {
  splashDelay_.after(5000ms, [splash] { splash.playFrom(2); });
  splash.onFrame(250, [splash] { splash.parent().show("playpage"); });
}

void Game::setUpStartScreen() {
  const Clip root = stage_.root();
  root["play_btn"].onClick([this, root] {
    eraseRecord(1);
    root.show("instruction");
  });
  if (!Progress::canContinue(store_)) return;
  root["load_btn"].show(continueOffered);
  root["load_btn"].onClick([this] {
    progress_.load(store_);
    startGame();
  });
}

void Game::eraseRecord(int marker) {
  store_.clear();
  tellWhetherSaved();
  progress_.setMarker(marker);
}

void Game::tellWhetherSaved() {
  // Only a change of state touches the notice, so one that the player has clicked away does not
  // return with the next failed save.
  const bool failing = store_.failing();
  if (failing != failureTold_) stage_.root()["saveNotice"].setVisible(failing);
  failureTold_ = failing;
}

void Game::startGame() {
  // A game started during the splash, as jumpToLevel can do, must not be interrupted when the five
  // seconds run out and the splash plays on to the start screen.
  splashDelay_.cancel();
  sound_.startMusic();
  gameTimer_.every(1000ms, [this] {
    // A minute in the foreground is worth 60 * 3 = 180 points.
    if (!play_.inBackground) play_.score += pointsPerSecond;
  });
  banner_.load();
  flow_.goToLevelSelect();
}

void Game::endChapter(int lastLevel) {
  // Chapters count from 0, so the last one gives next == chapterCount and falls through to the end
  // of the game. The timer stops before the final screen reads the score.
  if (const size_t next = chapterOf(lastLevel) + 1; next < chapterCount) return select_.presentChapter(next);
  gameTimer_.cancel();
  stage_.root().show("finalpage");
}

void Game::setUpFinalScreen() {
  sound_.stopAll();
  banner_.dispose();
  play_.inProgress = false;
  stage_.root()["total_txt"].setText(std::to_string(play_.score));
  stage_.root()["playagain_btn"].onClick([this] {
    // The fresh Progress comes first, because eraseRecord then sets the marker on it; the other
    // way round the marker would be lost.
    progress_ = Progress();
    eraseRecord(0);
    play_.score = 0;
    stage_.root().show("playpage");
  });
}

}  // namespace latchkey
