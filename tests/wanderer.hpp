#pragma once

#include <random>
#include <set>

#include "harness.hpp"

namespace latchkey::test {

/// A player who taps everything, in any order, at any moment, and must still get out afterwards.
class Wanderer {
 public:
  enum class Mode { staysInTheRoom, alsoLeaves };

  Wanderer(LevelTable levels, int level, unsigned seed, Mode mode);

  /// Makes that many random inputs, then follows the solution to the exit, skipping what is done. Throws at
  /// the first thing that is wrong, with a script that leads there.
  void wanderAndEscape(int inputs, const std::string& solution);

 private:
  int below(size_t limit) { return static_cast<int>(random_() % limit); }
  Stage& stage() { return player_.game().stage(); }
  bool inTheRoom() { return stage().root().label() == "f" + std::to_string(level_); }
  void run(const std::string& line);
  bool attempt(const std::string& line);
  void settle();

  void makeRandomInput();
  std::optional<Point> randomPoint(bool onAControl);
  void pointer(const std::string& command, Point at);
  /// Two fingers at once: on a phone two touches, on a desktop the mouse's parked fingertip and a drag.
  void twoFingers();
  /// A tilt of the sensor, or one held by a key.
  void tilt();
  void leaveAndComeBack();
  void comeBack();
  void escape(const std::vector<std::string>& solution);
  void stepBackToTheRoom();

  void checkAlways();
  void checkAtRest();
  std::set<std::string> reachable();

  replay::Player player_;
  int level_;
  Mode mode_;
  bool phone_ = false;
  std::mt19937 random_;
  std::string script_;
  DrawList firstLook_;
  std::set<std::string> firstControls_;
};

}  // namespace latchkey::test
