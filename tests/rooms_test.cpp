// These tests go through every level by the table of levels.

#include <cmath>

#include <filesystem>

#include "levels/table.hpp"
#include "platform/assets.hpp"
#include "puzzles/item_steps.hpp"
#include "stage/stage.hpp"
#include "wanderer.hpp"

namespace latchkey::test {
namespace {

using replay::Player;

constexpr double smallestControl = 44;

class EveryRoom : public testing::TestWithParam<int> {
 protected:
  void wander(Wanderer::Mode mode, unsigned seeds) {
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      Wanderer(levelTable(), GetParam(), seed, mode).wanderAndEscape(300, solutionOf(GetParam()));
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Level, EveryRoom, testing::ValuesIn(everyLevel()),
                         testing::PrintToStringParamName());

TEST_P(EveryRoom, SolutionLeadsOutPastControlsBigEnoughForAFinger) {
  Player player(bakedSetup(), levelTable());
  player.game().jumpToLevel(GetParam());
  std::set<std::string> tooSmall;
  for (const std::string& line : linesOf(solutionOf(GetParam()))) {
    ASSERT_FALSE(line.starts_with("level")) << "solutions must chain";
    for (const replay::Control& control : player.controls()) {
      if (std::min(control.area.w, control.area.h) < smallestControl - 0.01) tooSmall.insert(control.path);
    }
    player.run(line);
  }
  player.runScript("expect screen " + screenAfter(GetParam()) + "\nexpect locked false\nexpect held []");
  EXPECT_THAT(tooSmall, testing::IsEmpty());
}

TEST_P(EveryRoom, WandererStillGetsOut) { wander(Wanderer::Mode::staysInTheRoom, 8); }

TEST_P(EveryRoom, WandererCarriesNothingIntoTheNextVisit) { wander(Wanderer::Mode::alsoLeaves, 3); }

// An icon that spills over its slot in the bar covers its neighbours and the frame.
TEST(ItemIcon, FitsItsSlotInTheBar) {
  constexpr double slot = 68;
  const Assets assets(LATCHKEY_ASSETS);
  Stage stage([&](const std::string& name) { return assets.scene(name); });
  std::vector<std::string> tooBig;
  for (const auto& file :
       std::filesystem::directory_iterator(std::filesystem::path(LATCHKEY_ASSETS) / "scenes/items")) {
    const std::string name = "items/" + file.path().stem().string();
    stage.root().load(name);
    const Rect box = stage.root().bounds();
    if (box.w > slot || box.h > slot)
      tooBig.push_back(name + " " + std::to_string(box.w) + "x" + std::to_string(box.h));
  }
  EXPECT_THAT(tooBig, testing::IsEmpty());
}

TEST(Wanderer, CatchesADeadEnd) {
  // The study, spoilt: a second look at the strongbox finds it retired, with the sketch still inside.
  LevelTable levels = levelTable();
  levels[2] = [study = levels[2]](Visit& visit) {
    study(visit);
    Room room(visit);
    room.view(View{2}).stages(
        {use("mc1", Item{1}, {retire(View{2}), next()}), tap("mc"), pickup("pt1", Item{2})});
  };
  Player(bakedSetup(), levels).runScript("level 2\n" + solutionOf(2) + "expect screen f3");

  std::string report;
  for (unsigned seed = 1; seed <= 20 && report.empty(); ++seed) {
    try {
      Wanderer(levels, 2, seed, Wanderer::Mode::staysInTheRoom).wanderAndEscape(300, solutionOf(2));
    } catch (const std::runtime_error& failure) {
      report = failure.what();
    }
  }
  ASSERT_THAT(report, testing::StartsWith("the solution no longer leads out"));
  Player(bakedSetup(), levels)
      .runScript(report.substr(report.find("level 2")) + "check dor2.dor.d2 reachable false");
}

TEST(WholeGame, PlaysFromLaunchThroughEveryRoomToTheFinalScoreAndAgainByTapsAndDragsAlone) {
  Player player(bakedSetup(), levelTable());
  player.runScript("wait 6000\ntap play_btn\ntap nxt_btn\ntap ldor.r3\ntap ldor.dor1.m1");
  // The chapters in play order, each opened from the level select where the one before it ends.
  for (const auto& [first, picture] : {std::pair{1, 0}, {51, 2}, {26, 3}, {76, 4}}) {
    if (picture > 0) {
      player.runScript("expect screen main\ncheck ldor.r3 frame " + std::to_string(picture) +
                       "\ntap ldor.r3\ntap ldor.dor" + std::to_string(picture) + ".m1");
    }
    player.runScript("expect screen f" + std::to_string(first));
    for (int level = first; level < first + levelsPerChapter; ++level) player.runScript(solutionOf(level));
  }
  player.runScript("expect screen finalpage\nwait 3000");
  // The score grows by three a second of play, and the final screen shows it.
  const std::string state = player.run("state");
  const int score = std::stoi(state.substr(state.find("\"score\":") + 8));
  EXPECT_GT(score, 300);
  EXPECT_EQ(score % 3, 0);
  player.runScript("check total_txt text " + std::to_string(score) +
                   "\ntap playagain_btn\nexpect screen playpage");
}

/// One finger's moves in steps of 10, as a touch's move reaches only the clip under the finger.
std::string slide(int finger, double x, double fromY, double toY) {
  std::string lines;
  for (double y = fromY; y != toY;) {
    y = toY > y ? std::min(y + 10, toY) : std::max(y - 10, toY);
    lines += "touch " + std::to_string(finger) + " move " + std::to_string(int(x)) + " " +
             std::to_string(int(y)) + "\n";
  }
  return lines;
}

TEST(Phone, PlaysTheRoomsOfTwoFingersByTouchesAlone) {
  Player player(bakedSetup(), levelTable());
  // The twin levers: the same chain as the walkthrough up to the lever bay, then both levers at once:
  // the left one starts first, so that the right one's stop counts.
  const std::string solution = solutionOf(28);
  player.runScript("device phone\nlevel 28\n" + solution.substr(0, solution.find("press 200 130")));
  player.runScript(
      "check touchHint visible false\ntouch 1 down 200 130\ntouch 1 move 200 140\ntouch 2 down 524 330\n" +
      slide(2, 524, 330, 120) + slide(1, 200, 140, 340) +
      "touch 1 up 200 340\ntouch 2 up 524 120\nwait 1000\ntap dor28.dor.m3.dor.nc\nexpect screen f29");
}

/// A walkthrough written for the keys, played on a phone: each held key becomes the sensor's reading that
/// tilts the same way, and no on-screen tilt control shows, since a phone has the sensor.
std::string playedByTilt(int level, double left, double right) {
  std::string tilted = "device phone\nlevel " + std::to_string(level) + "\n";
  for (const std::string& line : linesOf(solutionOf(level))) {
    if (line.starts_with("key Left down")) {
      tilted += "tilt " + std::to_string(left) + "\ncheck tiltLeft visible false\n";
    } else if (line.starts_with("key Right down")) {
      tilted += "tilt " + std::to_string(right) + "\n";
    } else if (line.starts_with("key")) {
      tilted += "tilt 0\n";
    } else {
      tilted += line + "\n";
    }
  }
  return tilted;
}

TEST(Phone, PlaysTheRoomsOfTiltByTiltReadingsAlone) {
  // The tilting tray at the keys' own slant, and the sorting chute at a different slant each way.
  Player(bakedSetup(), levelTable()).runScript(playedByTilt(31, 0.3, -0.3) + "expect screen f32");
  Player(bakedSetup(), levelTable()).runScript(playedByTilt(46, 0.45, -0.2) + "expect screen f47");
}

TEST(Crank, TurnsUnderAMouseThatReportsEveryMillisecondAtAnySpeed) {
  struct Case {
    double degreesASecond;
    double radius;
    bool opens;
  };
  for (const Case& c : {Case{4, 106, true}, {30, 140, true}, {1400, 60, true}, {-90, 106, false}}) {
    Player player(bakedSetup(), levelTable());
    const std::string solution = solutionOf(3);
    player.runScript("level 3\n" + solution.substr(0, solution.find("\npress")));
    Stage& stage = player.game().stage();
    const Point hub = stage.root()["dor3.dor.m3.dor.wheel1"].bounds().centre();

    MoveMerger merger;
    for (int ms = 0; ms < 25'000; ++ms) {
      const double angle = toRadians(c.degreesASecond * ms / 1000);
      const Point at{std::round(hub.x + c.radius * std::cos(angle)),
                     std::round(hub.y + c.radius * std::sin(angle))};
      std::vector<Event> events;
      merger.take({ms == 0 ? Event::Kind::press : Event::Kind::move, at}, events);
      merger.flush(stage.now(), events);
      for (const Event& event : events) player.game().handle(event);
      stage.advanceTo(stage.now() + 1ms);
    }
    EXPECT_EQ(stage.root()["dor3.dor.m3"].label() == "end", c.opens) << c.degreesASecond;
  }
}

std::vector<std::string> roomScripts() {
  std::set<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(sourceFolder / "tests/rooms")) {
    names.insert(file.path().stem());
  }
  return {names.begin(), names.end()};
}

class RoomScript : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Quirks, RoomScript, testing::ValuesIn(roomScripts()),
                         [](const auto& script) { return script.param; });

TEST_P(RoomScript, Holds) {
  Player(bakedSetup(), levelTable())
      .runScript(readFile(sourceFolder / "tests/rooms" / (GetParam() + ".play")));
}

}  // namespace
}  // namespace latchkey::test
