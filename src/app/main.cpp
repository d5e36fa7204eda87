/*
 * Reads the command line, builds the game in its window and drives it until a quit event arrives.
 * The loop shows the picture, sleeps until an event or the next due time, moves the stage on and
 * then hands the events to the game. The exit status is 0 after a normal end, 1 when an exception
 * reaches main and 2 for a bad command line.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "launch/launched_game.hpp"
#include "levels/table.hpp"
#include "platform/files.hpp"

namespace latchkey {
namespace {

constexpr int usageError = 2;

Settings chooseSettings(const std::string& given) {
  if (!given.empty()) return readSettings(given);
  const std::filesystem::path usual = userConfigFolder() / "settings.json";
  // With an error code, exists() gives false instead of throwing when the path can't be examined,
  // so defaults apply then too. A file named by the user skips this test and goes straight to
  // readSettings.
  std::error_code ignored;
  return exists(usual, ignored) ? readSettings(usual) : Settings{};
}

/// Sleeps whenever nothing moves.
void run(Game& game, sdl::Window& window) {
  Stage& stage = game.stage();
  for (bool stale = true;;) {
    // A wake that brought nothing and found nothing due leaves the picture as it was.
    if (stale || window.needsShowing()) window.show(stage.drawList(), stage.showsHandCursor());
    std::optional<Time> wake = stage.nextDue();
    // Dereferencing wake relies on nextDue() giving a time whenever something is tweening. With a
    // refresh period of 16 ms the wait ends after 15 ms at the latest.
    if (stage.tweening()) wake = std::min(*wake, stage.now() + window.refreshPeriod() - 1ms);

    const std::vector<Event> events = window.waitForEvents(wake);
    // advanceTo stands left of the || so that it runs on every wake. The other way round, an
    // arriving event would keep the stage's time from moving on before that event is handled.
    stale = stage.advanceTo(window.now()) || !events.empty();
    for (const Event& event : events) {
      if (event.kind == Event::Kind::quit) return;
      game.handle(event);
    }
  }
}

}  // namespace
}  // namespace latchkey

int main(int argc, char** argv) try {
  using namespace latchkey;

  CLI::App app("Latchkey: a hundred locked rooms.");
  bool fullscreen = false;
  std::string settingsFile;
  app.add_flag("--fullscreen", fullscreen, "Fill the screen");
  app.add_option("--settings", settingsFile, "Read the settings from this file")->type_name("FILE");
  app.set_version_flag("--version", "Latchkey " LATCHKEY_VERSION);
  try {
    app.parse(argc, argv);
    // An empty value given on purpose would otherwise look like no option at all and select the
    // usual settings file.
    if (app.count("--settings") > 0 && settingsFile.empty())
      throw CLI::ValidationError("--settings needs a file");
  } catch (const CLI::Success& asked) {
    // Help and version requests arrive here. Success derives from ParseError, so this handler has
    // to come first or they would be reported as usage errors.
    return app.exit(asked);
  } catch (const CLI::ParseError& failure) {
    logToStandardError(std::string(failure.what()) + "; --help lists the options");
    return usageError;
  }

  LaunchedGame launched({Assets(sdl::assetsBesideProgram()), chooseSettings(settingsFile), userDataFolder()},
                        fullscreen, levelTable());
  run(launched.game(), launched.platform().window());
  // The game is saved: a second request to stop, while the window closes, has nothing left to do.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);
  return 0;
} catch (const std::exception& failure) {
  latchkey::logToStandardError(failure.what());
  return 1;
}
