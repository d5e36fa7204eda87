#pragma once

#include <memory>

#include "shell/connection.hpp"
#include "shell/hud.hpp"
#include "shell/visit.hpp"
#include "shell/walkthrough.hpp"
#include "state/progress.hpp"

namespace latchkey {

/// Every way into and out of a level. It owns the visit.
class LevelFlow {
 public:
  struct Services {
    Stage& stage;
    PlayState& play;
    Progress& progress;
    Sound& sound;
    Hud& hud;
    Walkthrough& walkthrough;
    Connection& connection;
    const TiltReading& tilt;
  };

  /// A level that the table lacks shows a room that says so. `onChapterEnd` gets the last level of a chapter
  /// once the player has left it by its exit, and chooses the screen that follows.
  LevelFlow(Services services, LevelTable levels, std::function<void(int level)> onChapterEnd);
  LevelFlow(const LevelFlow&) = delete;
  LevelFlow& operator=(const LevelFlow&) = delete;

  /// Ends the visit, if there is one, and starts a visit to the level, which must not be the one on show.
  void goToLevel(int level);
  void goToLevelSelect();
  /// Null outside the levels.
  Visit* visit() { return visit_.get(); }

 private:
  void enter(int level);
  void exit();
  void skip();
  void restart();

  Services s_;
  LevelTable levels_;
  std::function<void(int)> onChapterEnd_;
  std::unique_ptr<Visit> visit_;
};

}  // namespace latchkey
