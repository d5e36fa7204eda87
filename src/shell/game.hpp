#pragma once

#include "platform/store.hpp"
#include "shell/house_adverts.hpp"
#include "shell/level_select.hpp"
#include "shell/stand_ins.hpp"

namespace latchkey {

/// The whole game, from its splash on. Whoever runs it hands in events, advances the stage's clock and draws
/// the stage's draw list. It also runs the four plain screens: splash, start, instructions and final.
class Game {
 public:
  /// The start screen may come read already, as `readStartScreen` reads it.
  Game(Platform& platform, LevelTable levels, std::shared_ptr<const Scene> startScreen = nullptr);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Safe on any thread: it only reads the assets.
  static std::shared_ptr<const Scene> readStartScreen(const Assets& assets);

  void handle(const Event& event);
  Stage& stage() { return stage_; }

  const PlayState& playState() const { return play_; }
  /// Null outside the levels.
  Visit* visit() { return flow_.visit(); }
  /// For tools: starts a game unless one is in progress, and enters the level as its button would.
  void jumpToLevel(int level);

 private:
  LevelFlow::Services services();
  /// Returns the stage, with the main timeline on it.
  Stage& raiseCurtain(std::shared_ptr<const Scene> startScreen);
  void runSplash(const Clip& splash);
  void setUpStartScreen();
  void setUpFinalScreen();
  void eraseRecord(int marker);
  /// The first failure after a success shows the notice, once; the next success takes it away.
  void tellWhetherSaved();
  void startGame();
  void endChapter(int lastLevel);

  Platform& platform_;
  TiltReading tilt_;
  Store store_;
  Progress progress_;
  PlayState play_;
  Stage stage_;
  Scope splashDelay_;
  Scope gameTimer_;
  Sound sound_;
  Hud hud_;
  HouseBanner bannerService_;
  HouseVideo videoService_;
  Banner banner_;
  Walkthrough walkthrough_;
  Connection connection_;
  LevelFlow flow_;
  LevelSelect select_;
  StandIns standIns_;
  bool failureTold_ = false;
};

}  // namespace latchkey
