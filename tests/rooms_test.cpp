// These tests go by the table of levels, so a new room is covered as soon as it is listed there.

#include "levels/table.hpp"
#include "puzzles/item_steps.hpp"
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

INSTANTIATE_TEST_SUITE_P(Level, EveryRoom, testing::ValuesIn(builtLevels()),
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
