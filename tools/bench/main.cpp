// Plays every solution twice in a real window and prints what it cost. scripts/bench runs it.

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "launch/launched_game.hpp"
#include "levels/table.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "player.hpp"
#include "state/level.hpp"

namespace latchkey {
namespace {

namespace fs = std::filesystem;

constexpr Time displayFrame = 16ms;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

double millisecondsFor(const Action& action) {
  const Clock::time_point start = Clock::now();
  action();
  return milliseconds(Clock::now() - start);
}

double peakMebibytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

/// A figure for the room where it is worst, over the game and in each chapter.
struct Worst {
  double value = 0;
  int level = 0;
  std::array<double, chapterCount> inChapter{};

  void take(double candidate, int inLevel) {
    if (candidate > value) {
      value = candidate;
      level = inLevel;
    }
    double& chapter = inChapter.at(chapterOf(inLevel));
    chapter = std::max(chapter, candidate);
  }
};

class Bench {
 public:
  explicit Bench(const Assets& assets)
      : window_(assets, /*fullscreen=*/true), player_({assets}, levelTable()) {
    player_.onClock = [this](Time until) { animate(until); };
    // A player comes to the first room by way of the menus.
    player_.runScript("wait 6000\ntap play_btn\ntap nxt_btn\ntap ldor.r3");
    show();
  }

  void play(int level, const std::string& solution) {
    entering.take(millisecondsFor([&] {
                    player_.game().jumpToLevel(level);
                    show();
                  }),
                  level);
    frames_.clear();
    const std::regex opensAView(R"(tap dor\d+\.dor\.d\d+\s*)");
    std::istringstream lines(solution);
    for (std::string line; std::getline(lines, line) && !line.ends_with(".nc");) {
      const Clock::time_point start = Clock::now();
      firstShown_.reset();
      player_.run(line);
      show();
      if (std::regex_match(line, opensAView)) opening.take(milliseconds(*firstShown_ - start), level);
    }
    std::sort(frames_.begin(), frames_.end());
    if (!frames_.empty()) frame.take(frames_[(frames_.size() - 1) * 99 / 100], level);
  }

  Worst entering;
  Worst opening;
  Worst frame;

 private:
  void show() {
    window_.show(player_.game().stage().drawList(), /*handCursor=*/false);
    if (!firstShown_) firstShown_ = Clock::now();
  }

  /// Times each frame that differs from the one before. The first picture after a tap is a cut, not motion.
  void animate(Time until) {
    Stage& stage = player_.game().stage();
    show();
    while (stage.now() < until) {
      const DrawList before = stage.drawList();
      const double cost = millisecondsFor([&] {
        stage.advanceTo(std::min(until, stage.now() + displayFrame));
        show();
      });
      if (!stage.settled() && stage.drawList() != before) frames_.push_back(cost);
    }
  }

  sdl::Window window_;
  replay::Player player_;
  std::vector<double> frames_;
  std::optional<Clock::time_point> firstShown_;
};

void measureRooms(const Assets& assets, const fs::path& solutions, const std::vector<int>& only) {
  Bench bench(assets);
  const auto playAll = [&] {
    for (const auto& entry : levelTable()) {
      if (!only.empty() && std::find(only.begin(), only.end(), entry.first) == only.end()) continue;
      bench.play(entry.first, readFile(solutions / (levelName(entry.first) + ".play")));
    }
    return peakMebibytes();
  };
  const double firstPeak = playAll();
  const double secondPeak = playAll();
  // figure | measured | its value | reach | what the reach says
  const auto row = [](const char* figure, const Worst& worst, double reach) {
    std::printf("%s|%.1f ms (room %d)|%.2f|%.0f|%.0f ms\n", figure, worst.value, worst.level, worst.value,
                reach, reach);
  };
  // The chapters' worst, in play order, and whether the last chapter costs more than the first.
  const auto byChapter = [](const char* figure, const Worst& worst) {
    std::printf("%s, by chapter|%.1f %.1f %.1f %.1f ms|||\n", figure, worst.inChapter[0], worst.inChapter[1],
                worst.inChapter[2], worst.inChapter[3]);
    const double growth = worst.inChapter[3] / worst.inChapter[0];
    std::printf("%s, observatory over manor|%.2f times|%.2f|1|no growth\n", figure, growth, growth);
  };
  row("entering a level, to its first frame", bench.entering, 50);
  byChapter("entering a level", bench.entering);
  row("opening a close-up, to its first frame", bench.opening, 33);
  byChapter("opening a close-up", bench.opening);
  row("a frame of animation, 99th percentile", bench.frame, 8);
  byChapter("a frame of animation", bench.frame);
  std::printf("peak memory over all levels|%.1f MiB|%.1f|80|80 MiB\n", firstPeak, firstPeak);
  std::printf("peak memory, second pass over the first|+%.1f MiB|%.1f|1|+1 MiB\n", secondPeak - firstPeak,
              secondPeak - firstPeak);
}

/// Starts as the game does, in its usual window, and ends the moment the first frame is up.
void launch(const Assets& assets) {
  LaunchedGame launched({assets}, /*fullscreen=*/false, levelTable());
  launched.platform().window().show(launched.game().stage().drawList(), /*handCursor=*/false);
  std::_Exit(0);
}

}  // namespace
}  // namespace latchkey

int main(int argc, char** argv) try {
  CLI::App app("Measures the game. Run it through scripts/bench.");
  std::string solutions;
  app.add_option("SOLUTIONS", solutions,
                 "The folder of solutions; without it, only the first frame is shown");
  std::vector<int> only;
  app.add_option("--room", only, "Plays only these rooms, as when profiling one of them");
  CLI11_PARSE(app, argc, argv);

  const latchkey::Assets assets(latchkey::sdl::assetsBesideProgram());
  if (solutions.empty()) latchkey::launch(assets);
  latchkey::measureRooms(assets, solutions, only);
  return 0;
} catch (const std::exception& failure) {
  latchkey::logToStandardError(failure.what());
  return 1;
}
