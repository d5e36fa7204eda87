#pragma once

#include "platform/sdl/sdl_platform.hpp"
#include "shell/game.hpp"

namespace latchkey {

/// The game in its window, as the program starts it: the start screen is read while the window opens, which
/// is mostly waiting on the display.
class LaunchedGame {
 public:
  LaunchedGame(Platform::Setup setup, bool fullscreen, LevelTable levels);

  sdl::SdlPlatform& platform() { return platform_; }
  Game& game() { return game_; }

 private:
  const Assets assets_;
  std::shared_ptr<const Scene> startScreen_;
  sdl::SdlPlatform platform_;
  Game game_;
};

}  // namespace latchkey
