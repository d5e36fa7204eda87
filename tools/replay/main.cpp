/*
 * Plays a script against the game without a window and prints the replies to standard output. The
 * options fill a platform setup, from which the player is built before it reads the script line by
 * line. An exception on the way is logged and makes the exit code 1.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "levels/table.hpp"
#include "platform/sdl/camera.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "player.hpp"

int main(int argc, char** argv) try {
  using namespace latchkey;

  CLI::App app("Plays Latchkey without a window, by a script. The commands are in docs/replay.md.");
  unsigned seed = 1;
  std::string dataFolder;
  std::string settingsFile;
  std::string scriptFile;
  app.add_option("--seed", seed, "For the random numbers")->type_name("N");
  app.add_option("--data-dir", dataFolder, "Keep the record here, not in memory")->type_name("DIR");
  app.add_option("--settings", settingsFile, "Read the settings from this file")->type_name("FILE");
  app.add_option("SCRIPT", scriptFile, "Standard input if not given")->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  Platform::Setup setup{Assets(sdl::assetsBesideProgram())};
  if (!settingsFile.empty()) setup.settings = readSettings(settingsFile);
  if (!dataFolder.empty()) setup.dataFolder = dataFolder;
  replay::Player player(setup, levelTable(), seed);

  // Made at the first shot, so that a script without shots never sets up a camera.
  std::optional<sdl::Camera> camera;
  player.onShot = [&](const std::filesystem::path& file) {
    if (!camera) camera.emplace(setup.assets);
    camera->paint(player.game().stage().drawList());
    camera->savePng(file);
  };
  // Without a script name this stream stays unopened, and standard input is read instead.
  std::ifstream file(scriptFile);
  player.runScript(scriptFile.empty() ? std::cin : file, std::cout);
  return 0;
} catch (const std::exception& failure) {
  latchkey::logToStandardError(failure.what());
  return 1;
}
