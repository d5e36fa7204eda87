/*
 * Copies the assets before the setup is moved away; startScreen_ is declared ahead of platform_,
 * whose callback fills it.
 */
#include "launch/launched_game.hpp"

namespace latchkey {

LaunchedGame::LaunchedGame(Platform::Setup setup, bool fullscreen, LevelTable levels)
    : assets_(setup.assets),
      platform_(std::move(setup), fullscreen, [this] { startScreen_ = Game::readStartScreen(assets_); }),
      game_(platform_, std::move(levels), std::move(startScreen_)) {}

}  // namespace latchkey
