#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.hpp"
#include "shell/game.hpp"

namespace latchkey::replay {

/// An armed clip that a pointer can reach now.
struct Control {
  std::string path;
  Point at;
  Rect area;
};

/// A command that could not be carried out, as opposed to a fault in the game.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Plays the real game without a window, on a virtual clock, by the commands of docs/replay.md.
class Player {
 public:
  Player(Platform::Setup setup, LevelTable levels, unsigned seed = 1, Log log = logToStandardError);

  /// Returns what the line prints, if anything. Throws the reason if it fails.
  std::string run(const std::string& line);
  /// Stops at the first line that fails, and throws its number and the reason.
  void runScript(std::istream& script, std::ostream& out);
  void runScript(const std::string& script);

  std::vector<Control> controls();
  /// Where a pointer reaches the clip, if anywhere.
  std::optional<Point> reach(const Clip& clip);
  /// Runs the clock until things settle, for 10 s at most.
  void settle();

  Game& game() { return game_; }
  HeadlessPlatform& platform() { return platform_; }

  /// Carries out `shot`, which fails without it.
  std::function<void(const std::filesystem::path&)> onShot;
  std::function<void(const std::string& caption)> onStep;
  /// Hears of each pointer event before the game does.
  std::function<void(const Event&)> onPointer;
  /// Runs the clock in place of the plain jump, for tools that want to see the frames in between.
  std::function<void(Time until)> onClock;

 private:
  using Words = std::vector<std::string>;

  void send(const Event& event);
  void sendAll(const std::vector<Event>& events);
  void mouse(const std::string& command, Point at, const std::string& option);
  void touch(const std::string& id, const std::string& phase, Point at);
  void setDevice(const std::string& word);
  void runClockTo(Time time);
  void tapAt(Point at);
  void tapClip(const std::string& path);
  void select(int id);
  void setNetwork(const std::string& word);
  void expectState(const std::string& key, const std::string& value);
  void expectOfClip(const std::string& path, const std::string& property, const std::string& value);
  void expectHeard(const Words& names);
  nlohmann::json state();
  std::string takeState();
  std::string listControls();

  HeadlessPlatform platform_;
  Game game_;
  MouseFingers mouse_;
  TouchScreen touchScreen_;
  /// For taps on a phone, apart from the script's own fingers.
  int nextTapFinger_ = 1000;
};

}  // namespace latchkey::replay
