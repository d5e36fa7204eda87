/*
 * Drives the whole program through a headless player: scripts tap, wait and switch the network,
 * and the checks then read the stage, the saved record, the log and what the device was asked to
 * do. The Shell tests share a fixture whose scratch folder outlives a launch, so launching again
 * acts as a restart on the same record. The later tests build their own players, several with a
 * level replaced by a function of the test, to watch what a visit leaves behind, how tilt is read
 * and how two fingers work one slider. Time is simulated, so limits are checked to the
 * millisecond.
 */
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "harness.hpp"
#include "levels/table.hpp"
#include "puzzles/tilt_steering.hpp"
#include "shell/clip_classes.hpp"

namespace latchkey::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The first wait outlasts the splash, and the two taps then lead to the level select. These are
// plain pointers, so joining one to a literal needs a std::string on one side.
constexpr const char* newGame = "wait 6000\ntap play_btn\ntap nxt_btn\n";
// Both go through the menu of a room: skip moves on to the next level, home goes back to the level
// select.
constexpr const char* skip = "tap hm_btn\ntap menubg.d2\n";
constexpr const char* home = "tap hm_btn\ntap menubg.d4\n";

class Shell : public testing::Test {
 protected:
  Shell() { launch(); }

  /// Starts the program again, on the same record.
  void launch(Settings settings = {}) {
    // emplace() destroys the running player before it builds the next one, so two never use the
    // folder at once. The log belongs to the fixture and keeps its lines across launches.
    player.emplace(Platform::Setup{Assets(LATCHKEY_ASSETS), std::move(settings), folder.path()}, levelTable(),
                   1, [this](const std::string& line) { log.push_back(line); });
  }
  void play(const std::string& script) { player->runScript(script); }
  HeadlessPlatform& device() { return player->platform(); }

  /// Enters a level, built or not, and leaves as its exit would.
  void finish(int level) {
    player->game().jumpToLevel(level);
    player->game().visit()->leave();
  }

  /// The first buttons of the page on show: L for locked, D for done, C for current.
  std::string buttons(int page, int count) {
    std::string looks;
    for (int place = 1; place <= count; ++place) {
      const Clip button =
          player->game().stage().root()["ldor.dor" + std::to_string(page) + ".m" + std::to_string(place)];
      // Frames count from 1, so the blank fills index 0: frame 1 reads L, 2 reads D and 3 reads C.
      // The string has no letter for a higher frame.
      looks += " LDC"[button.frame()];
    }
    return looks;
  }

  // The player is declared last and so destroyed first, while the folder it saves to and the log
  // its callback writes to still exist.
  ScratchFolder folder;
  std::vector<std::string> log;
  std::optional<replay::Player> player;
};

// The press does not shorten the splash: at 5 seconds there is still no screen, at 6 the start
// page is up. Without a record Continue leads nowhere, and going to the background before a game
// has begun writes no file.
TEST_F(Shell, SplashCannotBeCutShortAndEndsWithinSixSeconds) {
  play(R"(press 200 320
          release 200 320
          wait 5000
          expect screen ""
          wait 1000
          expect screen playpage
          tap load_btn
          expect screen playpage
          background
          foreground
          heard)");
  EXPECT_TRUE(is_empty(folder.path()));
}

// Level 2 is locked at first, so tapping it stays on the level select. Two skips then leave levels
// 1 and 2 done and 3 current, which reads DDCL, and stepping back into level 1 does not move the
// current place.
TEST_F(Shell, ProgressIsSavedInTheBackgroundFoundUnderContinueAndErasedByNewGame) {
  play(newGame + std::string("tap ldor.r3\ntap ldor.dor1.m2\nexpect screen main\nheard bgSound shake\n") +
       "tap ldor.dor1.m1\n" + skip + skip + "background");
  launch();
  play("wait 6000\ntap load_btn\nexpect level 1\nexpect score 0\ntap ldor.r3");
  EXPECT_EQ(buttons(1, 4), "DDCL");
  play("tap ldor.dor1.m1\n" + std::string(home) + "tap ldor.r3");
  EXPECT_EQ(buttons(1, 4), "DDCL");

  launch();
  // The tap on play_btn is enough to give up the old game: the record is gone for the next launch
  // although nxt_btn was not pressed.
  play("wait 6000\ntap play_btn\nbackground");
  launch();
  play("wait 6000\ncheck load_btn frame 1");
}

// The record breaks off in the middle of the object. The fixture has already launched once without
// a record, so a second launch is needed to read this one.
TEST_F(Shell, RecordThatCannotBeParsedStartsWithoutContinue) {
  folder.write("qorv701.json", R"({"lastFrame": 1, )");
  launch();
  play("wait 6000\ncheck load_btn frame 1");
  EXPECT_THAT(log, ElementsAre(HasSubstr("qorv701.json.damaged")));
}

// Three taps on r2 lead from the first page to the fourth, where r2 can no longer be reached, and
// r1 steps back to the third. Its levels do not open while it is locked. The open settings menu
// covers back1, which afterwards returns to the first page.
TEST_F(Shell, CarouselStopsAtItsEndsAndLockedPagesStartNothing) {
  play(newGame + std::string(R"(check ldor.r1 reachable false
          tap ldor.r2
          check ldor.r3.lock frame 1
          tap ldor.r2
          tap ldor.r2
          check ldor.r2 reachable false
          tap ldor.r1
          tap ldor.r3
          tap ldor.dor3.m1
          expect screen main
          tap ldor.set_btn
          check ldor.back1 reachable false
          tap menubg1.d1
          tap ldor.back1
          check ldor.r3 frame 1
          heard bgSound shake shake shake shake shake but2 shake)"));
}

// The chapters are played in the order 1 to 25, 51 to 75, 26 to 50, 76 to 100, so finishing 25
// opens picture 2 and finishing 75 opens picture 3. A skip on the last level of a chapter stays
// where it is; finish() gets past it by leaving the visit directly.
TEST_F(Shell, ChapterEndsOpenTheNextInPlayOrderAndCannotBeSkipped) {
  for (const auto& [last, picture] : {std::pair{25, 2}, {75, 3}, {50, 4}}) {
    play("level " + std::to_string(last) + "\n" + skip + "expect level " + std::to_string(last));
    finish(last);
    play("check ldor.r3 frame " + std::to_string(picture) +
         "\ncheck ldor.r3.lock frame 2\ncheck ldor.r1 visible " + (picture < 4 ? "false" : "true") +
         "\ncheck ldor.r2 visible " + (picture < 4 ? "true" : "false") + "\ntap ldor.r3");
    EXPECT_EQ(buttons(picture, 2), "CL");
  }
  // With level 76 current, the first chapter shows as done to its end. Going back into level 25
  // makes that one current again, so its last two buttons change from DD to DC.
  play("tap ldor.dor4.m1\nexpect screen f76\ncheck reset_btn frame 2\n" + std::string(home) + "tap ldor.r3");
  EXPECT_EQ(buttons(1, 25).substr(23), "DD");
  play("tap ldor.dor1.m25\ncheck reset_btn frame 1\n" + std::string(home) + "tap ldor.r3");
  EXPECT_EQ(buttons(1, 25).substr(23), "DC");
}

// The score counts play at three a second: 2 seconds before the pause and 2 after it make 12. The
// 5 seconds in the background and the 3 on the final screen add nothing.
TEST_F(Shell, FinalScreenShowsTheScoreSavesNothingAndLeadsToAFreshGame) {
  play(
      "level 100\nwait 2000\nbackground\nwait 5000\nforeground\nwait 2000\ntap hm_btn\ntap menubg.snd\ntap "
      "menubg.d1");
  const std::string record = readFile(folder.path() / "qorv701.json");
  EXPECT_THAT(record, HasSubstr("\"lastFrame\":112"));
  finish(100);
  play("wait 3000\ncheck total_txt text 12\nexpect score 12\nbackground\nforeground");
  // The record was written in level 100, before the end. Going to the background on the final
  // screen must leave it as it was.
  EXPECT_EQ(readFile(folder.path() / "qorv701.json"), record);

  // The new game starts with the score at zero, so one second gives 3, and with the sound still
  // off from the game before. The last taps turn to the fourth page, where the 25 levels are
  // locked again.
  play(R"(tap playagain_btn
          check load_btn frame 1
          tap play_btn
          state
          tap nxt_btn
          wait 1000
          expect score 3
          tap set_btn
          check menubg1.snd frame 2
          heard
          tap menubg1.snd
          heard bgSound
          tap menubg1.d1
          tap ldor.r2
          tap ldor.r2
          tap ldor.r2
          tap ldor.r3)");
  EXPECT_EQ(buttons(4, 25), std::string(25, 'L'));
}

// The open menu covers the room's controls. Neither going to the level select nor coming back from
// the background may restart the music while the switch is off, and turning it on in one menu
// shows in the other.
TEST_F(Shell, SoundSwitchSilencesEverythingAndBothMenusAgree) {
  play("level 1\ntap hm_btn\ncheck dor1.dor.d4 reachable false\nstate\ntap menubg.snd");
  EXPECT_FALSE(device().musicPlaying);
  play(
      "tap menubg.d4\nbackground\nforeground\ntap set_btn\nheard\ntap menubg1.snd\ncheck menubg.snd frame 1");
  EXPECT_TRUE(device().musicPlaying);
}

// A network that is away during the splash is not reported. In a level the limit is exact: still
// online after 999 ms, offline after 1000. Level 1 can be solved in that state, and coming to the
// foreground does not bring the music back; the returning network does.
TEST_F(Shell, LosingTheNetworkSilencesTheGameAfterASecondButLeavesItPlayable) {
  play(
      "network off\nwait 6000\nexpect offline false\nnetwork on\nlevel 1\nnetwork off\nwait 999\nexpect "
      "offline false");
  EXPECT_TRUE(device().musicPlaying);
  play("wait 1\nexpect offline true\nbackground\nforeground\n" + solutionOf(1) +
       "expect level 2\ntap popUp.okBtn");
  EXPECT_FALSE(device().musicPlaying);
  EXPECT_TRUE(device().exitAsked);
  play("network on\nexpect offline false");
  EXPECT_TRUE(device().musicPlaying);
}

TEST_F(Shell, FailedSaveIsShownOnceAndLoggedOnceUntilASaveSucceeds) {
  play(std::string(newGame) + "level 1");
  // A limit on file size fails the save as a full disk would, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  // By default, exceeding the limit ends the process with SIGXFSZ. With the signal ignored the
  // write fails with an error instead, which is what the game has to handle.
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // The hard limit stays as it was, since a process without privileges could not raise it again
  // afterwards.
  const rlimit tiny{4, usual.rlim_max};
  // The limit applies just while the script runs, so that the saves made through play() and the
  // test's own output are not cut short.
  const auto failing = [&](const std::string& script) {
    setrlimit(RLIMIT_FSIZE, &tiny);
    play(script);
    setrlimit(RLIMIT_FSIZE, &usual);
  };
  // The first failure shows the notice and a tap dismisses it; the second failure in a row stays
  // silent. A save that succeeds resets this, so the next failure is shown and logged again, and a
  // later success takes the notice away without a tap.
  failing("background\nforeground\nexpect unsaved true\ntap saveNotice\nexpect unsaved false");
  failing("background\nforeground\nexpect unsaved false");
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save")));
  play("background\nforeground\nexpect unsaved false");
  failing("background\nforeground\nexpect unsaved true");
  play("background\nexpect unsaved false");
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save"), HasSubstr("could not save")));
}

// The loss would count 1000 ms after it began. The network is back at 500, and the 2 seconds that
// follow would reveal a countdown that had not been cancelled.
TEST_F(Shell, ConnectionThatComesBackInTimeCostsNothing) {
  play("level 1\nnetwork off\nwait 500\nnetwork on\nwait 2000\nexpect offline false");
  EXPECT_TRUE(device().musicPlaying);
}

// The question pauses the music, and returning from the background does not resume it while the
// question is open; declining does. Level 1 has no link in the settings and falls back to the
// game's own page, while level 2 uses the link it was given.
TEST_F(Shell, WalkthroughWithoutAdvertisementsAsksEveryTime) {
  launch({.walkthroughLinks = {{2, "https://a.example/2"}}});
  play("level 1\ntap walk_btn\ncheck hm_btn reachable false\nbackground\nforeground");
  EXPECT_FALSE(device().musicPlaying);
  play("tap vid.vidNo_Btn");
  EXPECT_TRUE(device().musicPlaying);
  play("tap walk_btn\ntap vid.vid_Btn\n" + std::string(skip) +
       "tap walk_btn\ntap vid.vid_Btn\ncheck banner frame 1");
  EXPECT_THAT(device().linksOpened,
              ElementsAre(device().assets().pageLink("level001"), "https://a.example/2"));
}

// While the advertisement runs no link is opened. After it is closed the second tap on walk_btn
// leads on without another, which makes two links. A reset begins a new visit, so the question
// comes back.
TEST_F(Shell, WatchedAdvertisementCountsForOneVisit) {
  launch({.videoAppId = "app", .videoZone = "zone"});
  play(
      "level 1\nwait 1000\ntap walk_btn\ntap vid.vid_Btn\nexpect links []\ntap advert.close_btn\ntap "
      "walk_btn");
  EXPECT_EQ(device().linksOpened.size(), 2);
  play("tap reset_btn\nstate\ntap walk_btn\nexpect links []\ntap vid.vidNo_Btn");

  // An unfilled request leaves the way to the link open, and is repeated until one is filled.
  play("network off\ntap reset_btn\nwait 60000\ntap walk_btn\ntap vid.vid_Btn\ncheck advert frame 1");
  EXPECT_EQ(device().linksOpened.size(), 1);
  play("network on\nwait 6000\ntap walk_btn\ntap vid.vid_Btn\ncheck advert frame 2");
}

// There is no banner on the splash, nor in a level without a network; it comes soon after the
// network does. The final screen takes it away, and the next game brings it back.
TEST_F(Shell, BannerOnAndroidSitsOnTheBottomEdgeDuringGamesOnly) {
  launch({.systemName = "Android"});
  play(
      "wait 6000\ncheck banner frame 1\nnetwork off\nlevel 1\nwait 20000\ncheck banner frame 1\nnetwork "
      "on\nwait 1000");
  const Rect strip = player->game().stage().root()["banner"].bounds();
  EXPECT_EQ(strip.y + strip.h, 480);
  finish(100);
  play("check banner frame 1\ntap playagain_btn\ntap play_btn\ntap nxt_btn\nwait 6000\ncheck banner frame 2");
}

// A missing link for more games takes its button out of reach, while a missing privacy link falls
// back to the game's own page.
TEST_F(Shell, LinkButtonsFollowTheSettings) {
  play("wait 6000\ncheck more_btn reachable false\ntap privacy_btn");
  EXPECT_THAT(device().linksOpened, ElementsAre(device().assets().pageLink("privacy-policy")));
  launch({.privacyLink = "https://a.example/p", .moreGamesLink = "https://a.example/m"});
  play("wait 6000\ntap more_btn\ntap privacy_btn");
  EXPECT_THAT(device().linksOpened, ElementsAre("https://a.example/m", "https://a.example/p"));
}

// Looking for a circle in each walkthrough page tells a page with a drawing from an empty or
// merely present file.
TEST_F(Shell, EveryLinkToAPageOfOurOwnLeadsSomewhere) {
  const std::filesystem::path pages = std::filesystem::path(LATCHKEY_ASSETS) / "pages";
  EXPECT_TRUE(exists(pages / "privacy-policy.html"));
  for (int level = 1; level <= levelCount; ++level) {
    EXPECT_THAT(readFile(pages / (levelName(level) + ".html")), HasSubstr("<circle"));
  }
}

TEST(Visit, TakesItsDelaysTweensListenersAndLockWithIt) {
  for (const std::string way :
       {"press 30 31\n", "press 750 52\npress 400 268\n", "press 750 52\npress 400 334\n"}) {
    int lateCalls = 0;
    bool first = true;
    LevelTable levels = levelTable();
    levels[1] = [&](Visit& visit) {
      // A way out may lead into level 1 again. Arming on the first visit alone means that any late
      // call would come from the visit that was left.
      if (!std::exchange(first, false)) return;
      const Action late = [&] { ++lateCalls; };
      visit.scope.after(500ms, late);
      visit.scope.tween(visit.room, {{&Pose::x, 9}}, 500ms, late);
      visit.scope.listen(Gesture::move, late);
    };
    replay::Player player(bakedSetup(), levels);
    // The move and the second of waiting give the listener, the delay and the tween a chance to
    // fire. The visit has to end before the 500 ms are over, so the script does not wait in
    // between.
    player.runScript("level 1\n" + way + "move 1 1\nwait 1000");
    EXPECT_EQ(lateCalls, 0) << way;
  }

  replay::Player player(bakedSetup(), levelTable());
  // The script stops during the pickup, while input is locked. Changing the level then has to
  // release the lock and empty the bar, or the next room would start unusable.
  player.runScript(
      "level 2\ntap dor2.dor.d1\ntap dor2.dor.m1.dor.mc\npress 362 196\nrelease 362 196\nexpect locked true");
  player.runScript("level 1\nexpect locked false\nexpect held []\ncheck pannals.content.md1 reachable false");
}

// A pickup locks input for exactly 200 ms. After it, a tap on an item's slot selects it and
// another tap on the same slot deselects it.
TEST(Inventory, SelectionFollowsPressesAndEndsWithAPickup) {
  replay::Player player(bakedSetup(), levelTable());
  player.runScript(R"(level 2
      tap dor2.dor.d1
      tap dor2.dor.m1.dor.mc
      press 362 196
      release 362 196
      wait 199
      expect locked true
      wait 1
      tap 750 143
      expect selected 1
      tap 750 143
      expect selected 0
      select 1)");
  auto& inventory = player.game().visit()->inventory;
  // The new item takes the first slot and pushes item 1 down to the second, at y 213. Removing
  // item 2 moves item 1 back up to y 143, still selected, because the selection follows the item
  // and not the slot.
  inventory.pickUp(Clip(), Item{2});
  player.runScript("wait 200\nexpect selected 0\nexpect held [2,1]\ntap 750 213\nexpect selected 1");
  inventory.remove(Item{2});
  player.runScript("expect selected 1\ntap 750 143\nexpect selected 0");
}

TEST(ClipClasses, DecorationsKeepTheirTimetables) {
  HeadlessPlatform platform(bakedSetup(), 1, logToStandardError);
  Stage stage([](const std::string&) {
    return R"({"clips": [
      {"class": "PassiveOnFrame2Clip", "frameCount": 2}, {"class": "PassiveAnimClip", "frameCount": 7},
      {"class": "InputLockAnimClip", "frameCount": 33}, {"class": "LongAnimClip", "frameCount": 960},
      {"layers": [{"name": "rateBtn", "clip": 0}], "class": "RatePanel"},
      {"frameCount": 4, "layers": [{"name": "second", "clip": 0}, {"name": "loop", "clip": 1},
                                   {"name": "lock", "clip": 2}, {"clip": 3}, {"clip": 4}]}]})";
  });
  // The last clip of the fixture becomes the root, with the others placed in it as layers.
  defineClipClasses(stage, platform);
  const Clip root = stage.root();
  root.load("fixture");
  EXPECT_TRUE(root["second"].takesInput());
  root["second"].show(2);
  EXPECT_FALSE(root["second"].takesInput());
  EXPECT_FALSE(root["loop"].takesInput());

  root["lock"].play();
  // At 30 frames a second, 1000 ms are 30 steps: the loop of 7 frames has gone round four times
  // and two steps further, to frame 3, and the lock's 33 frames are not over yet.
  stage.advanceTo(1000ms);
  EXPECT_TRUE(stage.inputLocked());
  EXPECT_EQ(root["loop"].frame(), 3);
  // The 960 frames of the long clip take 32 seconds. Just before that the root still stands on
  // frame 1; at the end it jumps to its last, 4.
  stage.advanceTo(31950ms);
  EXPECT_FALSE(stage.inputLocked());
  EXPECT_EQ(root.frame(), 1);
  stage.advanceTo(32000ms);
  EXPECT_EQ(root.frame(), 4);
}

// A bare press and release lets the test look while the lid is still moving. After leaving the
// view and entering it again the lid is at a3 at once, with the stage settled, so the motion is
// not replayed.
TEST(ClipClasses, LidLiftsAtTheTapButIsFoundOpenOnComingBack) {
  replay::Player player(bakedSetup(), levelTable());
  player.runScript(
      "level 2\ntap 192 322\ntap 362 160\ntap 362 196\ntap 362 450\ntap 513 276\nselect 1\ntap 362 290");
  player.runScript("press 362 290\nrelease 362 290");
  EXPECT_FALSE(player.game().stage().settled());
  player.runScript("tap 362 450\npress 513 276\nrelease 513 276\ncheck dor2.dor.m2.dor label a3");
  EXPECT_TRUE(player.game().stage().settled());
}

/// The baked game with one more room, as level 26: two handles on a slider, `b1` at y 100 and `b2` at y 300,
/// which a finger can start on.
class TwoFingerRoom : public testing::Test {
 protected:
  // Builds a copy of the asset folder out of links. The folders scenes and scenes/rooms are real
  // ones, because a link to either would put the new room file into the baked assets. The link
  // targets must be absolute paths, as a relative one is resolved from the link's own folder.
  TwoFingerRoom() {
    namespace fs = std::filesystem;
    const fs::path baked = LATCHKEY_ASSETS;
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "scenes/rooms");
    for (const auto& entry : fs::directory_iterator(baked)) {
      if (entry.path().filename() != "scenes")
        fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(baked / "scenes")) {
      if (entry.path().filename() != "rooms")
        fs::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(baked / "scenes/rooms")) {
      fs::create_symlink(entry.path(), assets / "scenes/rooms" / entry.path().filename());
    }
    // Each handle has a hit area of 40 by 40 centred on its origin, so b1 can be gripped from y 80
    // to y 120 at the start.
    folder.write("assets/scenes/rooms/level026.json", R"({"clips": [
      {"layers": [{"hit": [-20, -20, 40, 40]}]},
      {"labels": {"a1": 1}, "layers": [{"name": "b1", "clip": 0, "x": 200, "y": 100},
                                       {"name": "b2", "clip": 0, "x": 400, "y": 300}]},
      {"layers": [{"name": "dor", "clip": 1}]}]})");

    LevelTable levels = levelTable();
    levels[26] = [this](Visit& visit) { armSlider(visit); };
    player.emplace(Platform::Setup{Assets(assets)}, levels);
  }

  /// Handle 1 goes down to y 300 and handle 2 up to y 100. A stop counts once both handles have moved, and
  /// the first finger lifted after one has moved judges: solved if both have reached their stops.
  void armSlider(Visit& visit) {
    // Entering the level again starts the slider afresh, but outcome keeps its value, so a test
    // that plays twice has to clear it.
    moved = reached = {};
    for (const int k : {0, 1}) {
      const Clip handle = visit.room[k == 0 ? "b1" : "b2"];
      handle.onTouch(TouchPhase::begin, [this, &visit, k, handle](const Touch& begun) {
        // Remembers where on the handle the finger took hold, by touch id, so that the handle does
        // not jump to the finger.
        grips[k][begun.id] = begun.inClip.y;
        handle.onTouch(TouchPhase::move, [this, k, handle](const Touch& touch) {
          // A finger that slides onto the handle without having started there does not move it.
          if (!grips[k].contains(touch.id)) return;
          const double y = std::clamp(touch.at.y - grips[k][touch.id], 100.0, 300.0);
          handle.set(&Pose::y, y);
          moved[k] = true;
          // Exact comparison works because clamp returns the limit itself: a finger at y 330 puts
          // handle 1 at 300. A handle that arrives before the other has moved does not count as
          // there until it gets another move.
          if (moved[0] && moved[1] && y == (k == 0 ? 300 : 100)) reached[k] = true;
        });
        visit.scope.listenTouchEnd(k, [this, &visit](const Touch&) {
          // A finger lifted before anything has moved decides nothing and leaves the listeners in
          // place.
          if (!moved[0] && !moved[1]) return;
          outcome = reached[0] && reached[1] ? "solved" : "failed";
          moved = {};
          // Both listeners go, so that lifting the second finger does not judge again.
          visit.scope.listenTouchEnd(0, {});
          visit.scope.listenTouchEnd(1, {});
        });
      });
    }
  }

  void play(const std::string& script) { player->runScript(script); }
  /// A move of the mouse or a finger in steps of 10, as a touch move reaches only what lies under the finger.
  static std::string slide(const std::string& move, double x, double fromY, double toY) {
    std::string lines;
    for (double y = fromY; y != toY;) {
      // The last step is cut to land exactly on toY, which ends the loop: 285 to 150 gives 275,
      // 265 and so on to 155, then 150. The starting point itself is not sent.
      y = toY > y ? std::min(y + 10, toY) : std::max(y - 10, toY);
      lines += move + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) + "\n";
    }
    return lines;
  }
  bool hasFingertip(int finger) {
    return player->game().stage().root().find("fingertip" + std::to_string(finger)).has_value();
  }

  ScratchFolder folder;
  std::optional<replay::Player> player;
  std::array<bool, 2> moved{};
  std::array<bool, 2> reached{};
  std::array<std::map<int, double>, 2> grips;
  std::string outcome;
};

// Releasing with shift leaves the finger down, marked by a fingertip, so nothing is judged yet.
// The small move to y 280 comes first because the stop of b1 counts only once both handles have
// moved.
TEST_F(TwoFingerRoom, MouseLeavesOneFingerDownAndPicksItUpAgainToSolveTheSlider) {
  play(R"(level 26
      check touchHint visible true
      press 400 300
      move 400 280
      release 400 280 shift
      press 200 100)"
       "\n" +
       slide("move", 200, 100, 330) + "release 200 330 shift");
  EXPECT_TRUE(hasFingertip(1));
  EXPECT_TRUE(hasFingertip(2));
  EXPECT_EQ(outcome, "");
  // A press close to the first fingertip, at 400, 280, takes up that finger again and does not
  // start a third. The final release, without shift, lifts the other finger too.
  play("press 405 285\n" + slide("move", 405, 285, 150));
  EXPECT_FALSE(hasFingertip(1));
  play(slide("move", 405, 150, 60) + "release 405 60");
  EXPECT_EQ(outcome, "solved");
  EXPECT_FALSE(hasFingertip(1));
  EXPECT_FALSE(hasFingertip(2));
  EXPECT_EQ(player->game().visit()->room["b1"].pose().y, 300);
  EXPECT_EQ(player->game().visit()->room["b2"].pose().y, 100);
}

TEST_F(TwoFingerRoom, OneFingerAloneFailsAndAPhoneNeedsNeitherTheHintNorTheMouse) {
  // Handle 1 gets to its stop, but with handle 2 unmoved the stop does not count.
  play("level 26\npress 200 100\n" + slide("move", 200, 100, 330) + "release 200 330");
  EXPECT_EQ(outcome, "failed");

  outcome.clear();
  play(R"(tap hm_btn
      tap menubg.d4
      check touchHint visible false
      device phone
      level 26
      check touchHint visible false
      touch 7 down 400 300
      touch 8 down 200 100)"
       "\n" +
       slide("touch 7 move", 400, 300, 200) + slide("touch 8 move", 200, 100, 330) +
       slide("touch 7 move", 400, 200, 90) + "touch 8 up 200 330");
  EXPECT_EQ(outcome, "solved");
  EXPECT_THAT([this] { play("release 1 1 shift"); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("a phone has no mouse")));
}

TEST(Tilt, ReadsTheDeviceAtItsPaceUntilStoppedOrTheVisitEnds) {
  std::vector<double> readings;
  std::function<void(Visit&)> arm = [](Visit&) {};
  LevelTable levels = levelTable();
  // The level calls whatever arm holds at that moment, so the test can change what the next visit
  // does without a new table.
  levels[1] = [&](Visit& visit) { arm(visit); };
  replay::Player player(bakedSetup(), levels);
  const auto note = [&](double x) { readings.push_back(x); };
  const auto readingsAfter = [&](const std::string& script) {
    readings.clear();
    player.runScript(script);
    return readings;
  };

  arm = [&](Visit& visit) { visit.tilt.arm(note, 50ms); };
  player.runScript("level 1");
  Visit& visit = *player.game().visit();
  // At one reading every 50 ms, 120 ms give two. The remaining 20 ms shift the later readings but
  // not their number in each wait of 50.
  EXPECT_THAT(readingsAfter("wait 120"), ElementsAre(0, 0));
  EXPECT_THAT(readingsAfter("key Left down\nwait 50\nkey Right down\nwait 50\nkey Left up\nwait 50"),
              ElementsAre(0.3, 0, -0.3));
  // A held key adds to the sensor: -0.25 with the right key's -0.3 makes -0.55.
  EXPECT_THAT(readingsAfter("tilt -0.25\nwait 50\nkey Right up\ntilt 0\nwait 50"), ElementsAre(-0.55, 0));

  // Arming again replaces the handler and the pace, with one reading an interval.
  visit.tilt.arm(note, 100ms);
  // If the first arming kept running, 250 ms would bring four readings and not two.
  visit.tilt.arm(note, 100ms);
  EXPECT_THAT(readingsAfter("wait 250"), ElementsAre(0, 0));
  int calls = 0;
  // The handler stops the tilt from within its own call, and no third call may follow.
  visit.tilt.arm([&](double) {
    if (++calls == 2) visit.tilt.stop();
  });
  player.runScript("wait 500");
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(visit.tilt.armed());

  // Leaving while it steers leaves nothing running.
  visit.tilt.arm(note, 50ms);
  arm = [](Visit&) {};
  EXPECT_THAT(readingsAfter("wait 50\n" + std::string(skip) + "wait 1000"), ElementsAre(0));
}

TEST(Tilt, DesktopGetsAControlToHoldInItsPlaceAndAPhoneGetsNone) {
  std::vector<double> readings;
  LevelTable levels = levelTable();
  levels[1] = [&](Visit& visit) { visit.tilt.arm([&](double x) { readings.push_back(x); }); };
  replay::Player player(bakedSetup(), levels);
  // Without a pace given, readings come every 50 ms, so holding the left control for 100 ms gives
  // two. The tap on the right one is over before the next reading is due and leaves no trace.
  player.runScript(R"(check tiltLeft reachable false
      level 1
      check tiltLeft reachable true
      check tiltRight reachable true
      press 32 440
      wait 100
      release 32 440
      tap tiltRight
      press 678 440
      wait 50)");
  EXPECT_THAT(readings, ElementsAre(0.3, 0.3, -0.3));
  // A lock, as a level sets it in a handler, lets go of the control.
  Stage& stage = player.game().stage();
  // The right control is still pressed when the lock comes, yet the next reading is 0, and the
  // control stays visible.
  stage.pass([&] { stage.lockInput(); });
  player.runScript("wait 50\ncheck tiltRight visible true");
  EXPECT_THAT(readings, ElementsAre(0.3, 0.3, -0.3, 0));
  stage.unlockInput();
  player.runScript("device phone\ncheck tiltLeft visible false\ncheck tiltRight visible false\n" +
                   std::string(home) + "device desktop\ncheck tiltLeft visible false");
}

// A reading moves the clip by -30 times its value: 0.5 goes from 0 to -15, then to -30, which is
// held at -20. A reading of 0 still calls afterMove, and -0.5 goes to -5 and then to 10.
TEST(TiltSteering, EachReadingIsOneStepHeldAtTheLimitsAndOnlyWhileArmed) {
  std::unique_ptr<TiltSteering> steering;
  std::vector<double> places;
  bool viewOpen = false;
  LevelTable levels = levelTable();
  levels[1] = [&](Visit& visit) {
    visit.room.set(&Pose::x, 0);
    steering = std::make_unique<TiltSteering>(
        visit.tilt, TiltSteering::Rules{.clip = visit.room,
                                        .ignoredWhile = [&] { return viewOpen; },
                                        .lowest = [] { return -20.0; },
                                        .highest = [] { return 16.0; },
                                        .afterMove = [&] { places.push_back(visit.room.pose().x); }});
  };
  replay::Player player(bakedSetup(), levels);
  player.runScript("level 1\ntilt 0.5\nwait 100");
  EXPECT_THAT(places, ElementsAre()) << "not armed yet";
  steering->arm();
  // Arming twice must not double the steps, or the places below would be passed twice as fast.
  steering->arm();
  player.runScript("wait 100\ntilt 0\nwait 50\ntilt -0.5\nwait 100");
  EXPECT_THAT(places, ElementsAre(-15, -20, -20, -5, 10));
  places.clear();
  // While the view is open two readings pass without a step or a call of afterMove. The next would
  // go from 10 to 25 and is held at 16, and after stop() nothing follows.
  viewOpen = true;
  player.runScript("wait 100");
  viewOpen = false;
  player.runScript("wait 50");
  steering->stop();
  player.runScript("wait 200");
  EXPECT_THAT(places, ElementsAre(16));
}

TEST(Replay, FailingLineIsReportedWithItsNumberAndReason) {
  for (const auto& [script, message] : std::vector<std::pair<std::string, std::string>>{
           {"level 1\n# note\ntap dor1.dor.d1\ntap dor1.dor.d2", "line 4: no pointer reaches dor1.dor.d2"},
           {"level 1\nselect 3", "line 2: no pointer reaches pannals.content.md3"},
           {"level 1\nexpect held [1]", "line 2: expected held to be [1], but it is []"},
           {"level 101", "line 1: \"101\" is not a number from 1 to 100"},
           {"dance", "line 1: no command"}}) {
    // Each script gets a new player, so one failure cannot affect the next case.
    const auto run = [lines = script] { replay::Player(bakedSetup(), levelTable()).runScript(lines); };
    EXPECT_THAT(run, testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(message)));
  }
}

}  // namespace
}  // namespace latchkey::test
