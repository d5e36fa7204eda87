/*
 * Checks the layer between the game and the system: the saved record, the settings file, links,
 * and the input from mouse, touch and tilt. The store tests share a fixture with a folder, a file
 * name and a log; they put files in place or block a write, run a store, then look at the log and
 * at what a newly opened store reads. The merger, mouse and touch tests feed in input and check
 * the events appended to a list. One table of damaged contents serves both the store and the
 * settings tests.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness.hpp"
#include "platform/store.hpp"

namespace latchkey::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// The reason is matched as a part of the message, so the rest of the wording may change freely.
struct Damage {
  std::string content;
  std::string reason;
};

std::vector<Damage> damagedFiles() {
  // The last two are well-formed JSON, so only a limit can refuse them: one holds a string of
  // 5,000,000 characters, the other 100,000 arrays inside each other. The latter takes about
  // 200,000 bytes, far less than the former, so that depth and not size is what stops it.
  return {{"", "not valid JSON"},
          {R"({"lastFrame": 1, "Skip)", "not valid JSON"},
          {"\xff\xfe\n\n", "not valid JSON"},
          {"[1, 2]", "not a JSON object"},
          {R"({"a": ")" + std::string(5'000'000, 'x') + "\"}", "too large"},
          {R"({"a": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nested too deeply"}};
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// folder and an empty log.
class StoreTest : public testing::Test {
 protected:
  // Each call reads the file anew, so a value got from the result comes from the disk and not from
  // the memory of an earlier store. The store logs through this fixture and must not outlive it.
  Store open() {
    return {file, [this](const std::string& line) { log.push_back(line); }};
  }

  ScratchFolder folder;
  // Built from folder, which therefore has to be declared before it.
  const std::filesystem::path file = folder.path() / "store.json";
  std::vector<std::string> log;
};

TEST_F(StoreTest, DamagedFileIsSetAsideWithOneLineAndNoEarlierOneIsOverwritten) {
  int copy = 0;
  for (const auto& [content, reason] : damagedFiles()) {
    log.clear();
    folder.write("store.json", content);
    EXPECT_TRUE(open().get("lastFrame").is_null());
    EXPECT_THAT(log, ElementsAre(AllOf(HasSubstr(reason), Not(HasSubstr("\n")))));
    // The temporary store is gone by now, so this also shows that its end put no new file in
    // place.
    EXPECT_FALSE(exists(file));
    ++copy;
    // The first copy has no number and later ones count from 2: store.json.damaged,
    // store.json.damaged2, up to store.json.damaged6. Comparing inside EXPECT_TRUE keeps millions
    // of characters out of a failure message.
    EXPECT_TRUE(readFile(file.string() + ".damaged" + (copy > 1 ? std::to_string(copy) : "")) == content);
  }
}

TEST_F(StoreTest, SaveFollowsNoLinkPlantedWhereItsDraftCouldGo) {
  const std::filesystem::path victim = folder.write("victim", "precious");
  // These are names that a save could foresee: one with the process number, one without any middle
  // part, and an unfilled mkstemp pattern. Writing through any of the links would change the
  // victim.
  for (const std::string& draft : {file.string() + "." + std::to_string(::getpid()) + ".tmp",
                                   file.string() + ".tmp", file.string() + ".XXXXXX.tmp"}) {
    std::filesystem::create_symlink(victim, draft);
  }
  Store store = open();
  store.set("level", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(readFile(victim), "precious");
  // A link renamed into place would still read back correctly, so the kind of file is checked
  // apart from its content.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(open().get("level"), 1);
}

TEST_F(StoreTest, DraftsThatAKilledSaveLeftAreRemovedAtStart) {
  const std::filesystem::path victim = folder.write("victim", "precious");
  // Names that come close to a draft's but must stay: store.json.tmp has nothing between the
  // record's name and the ending, and other.json.123.tmp belongs to another record.
  const std::vector<std::string> kept{"store.json", "store.json.damaged", "store.json.tmp",
                                      "other.json.123.tmp", "victim"};
  // This overwrites the victim too, which is why the last check expects this content and not
  // "precious".
  for (const std::string& name : kept) folder.write(name, R"({"level": 1})");
  folder.write("store.json.4242.tmp", "{");
  folder.write("store.json.a1B2c3.tmp", "{");
  // The link's name does fit a draft, so the link has to go while the file it points to stays.
  std::filesystem::create_symlink(victim, folder.path() / "store.json.Zz9.tmp");

  EXPECT_EQ(open().get("level"), 1);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, hence the unordered match.
  EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
  EXPECT_EQ(readFile(victim), R"({"level": 1})");
}

TEST_F(StoreTest, RecordThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  // Not even root reads a folder as a file. The name also shows that a message stays on one line.
  const std::filesystem::path odd = folder.path() / "a\nb\x1b[31m.json";
  std::filesystem::create_directory(odd);
  Store store(odd, [this](const std::string& line) { log.push_back(line); });
  store.set("level", 1);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  // One line tells of the failed read and one of the failed save; the second failed flush adds
  // nothing.
  EXPECT_THAT(log, ElementsAre(HasSubstr("left it as it is"), HasSubstr("could not save")));
  for (const std::string& line : log) {
    EXPECT_THAT(line, AllOf(Not(HasSubstr("\n")), Not(HasSubstr("\x1b"))));
    // The backslashes are doubled, so this is the escaped form as visible characters, with no real
    // line break or escape byte in it.
    const std::string shown = "a\\nb\\x1b[31m.json";
    const size_t first = line.find(shown);
    // The name must appear exactly once. The test against npos has to come first, since npos + 1
    // would wrap to 0 and search from the start.
    EXPECT_TRUE(first != std::string::npos && line.find(shown, first + 1) == std::string::npos) << line;
  }
  EXPECT_TRUE(std::filesystem::is_directory(odd));
}

TEST_F(StoreTest, FlushOnAFullDiskIsLoggedOnceUntilASaveSucceedsAndLeavesTheOldRecord) {
  Store store = open();
  store.set("level", 1);
  // Puts a good record on the disk, which the failed saves below must leave intact.
  store.flush();

  // A limit on file size cuts the write short, as a full disk would, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered. An ordinary process could not raise the hard one again. Four
  // bytes are too few for even the smallest record with a level in it.
  const rlimit tiny{4, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  store.set("level", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  // The limit holds for the whole process, so it has to be lifted before other code writes a file.
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save")));
  EXPECT_EQ(open().get("level"), 1);
  // The record is the sole entry, so the failed saves left no draft behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  // Nothing is set again here: the store must have kept the 2 through both failures.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.failing());
  EXPECT_EQ(open().get("level"), 2);

  setrlimit(RLIMIT_FSIZE, &tiny);
  // No value has changed since the last good save, so this relies on flush writing all the same.
  // The success in between makes the new failure worth a second line.
  store.flush();
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save"), HasSubstr("could not save")));
}

TEST_F(StoreTest, FolderThatCannotBeMadeIsLogged) {
  // A plain file stands where the record's folder would have to be, so the folder cannot be
  // created.
  Store store(folder.write("in-the-way", "") / "store.json",
              [this](const std::string& line) { log.push_back(line); });
  store.flush();
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save")));
}

TEST(Settings, BadFileGetsOneLineThatSaysWhy) {
  std::vector<Damage> cases = damagedFiles();
  // In the raw string, \n is a JSON escape: the parsed key holds a real line break, which the
  // message must show escaped again to stay on one line. Level 101 is one past the last.
  cases.insert(cases.end(), {{R"({"col\nour": "red"})", R"(unknown key "col\nour")"},
                             {R"({"systemName": 5})", "must be a string"},
                             {R"({"privacyLink": "file:///etc/passwd"})", "http or https"},
                             {R"({"walkthroughLinks": ["https://a.example"]})", "must map level numbers"},
                             {R"({"walkthroughLinks": {"101": "https://a.example"}})", "not a level"}});
  const ScratchFolder folder;
  for (const Damage& bad : cases) {
    EXPECT_THAT([&] { readSettings(folder.write("settings.json", bad.content)); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(bad.reason), Not(HasSubstr("\n")))));
  }
}

TEST(Links, OnlyWebAddressesAndOwnPagesOpen) {
  int refused = 0;
  HeadlessPlatform platform(bakedSetup(), 1, [&](const std::string&) { ++refused; });
  const std::string page = platform.assets().pageLink("level001");
  // Two of the six may open, the web address and the page. The other four are a page link that
  // climbs out of its folder, a file link, an option and an address with a space, and each must
  // log one line.
  for (const std::string& link :
       {std::string("https://a.example/?id=x&hl=en"), page, platform.assets().pageLink("../../elsewhere"),
        std::string("file:///etc/passwd"), std::string("--help"), std::string("http://a b")}) {
    platform.openLink(link);
  }
  EXPECT_THAT(platform.linksOpened, ElementsAre("https://a.example/?id=x&hl=en", page));
  EXPECT_EQ(refused, 4);
}

TEST(MoveMerger, GivesAtMostOneMoveAFrameAndNoneForJitter) {
  // Feeds one move and one flush a millisecond, 1000 of each, and counts what comes out.
  const auto movesInASecond = [](double unitsAMillisecond) {
    MoveMerger merger;
    std::vector<Event> out;
    for (int ms = 1; ms <= 1000; ++ms) {
      merger.take({Event::Kind::move, {ms * unitsAMillisecond, 0}}, out);
      merger.flush(Time(ms), out);
    }
    return out.size();
  };
  // The pointer travels 5000, 21 and 1 units in the three runs: the first is held to 30 moves, the
  // second yields 5, and the third never goes far enough for one.
  EXPECT_EQ(movesInASecond(5), 30);
  EXPECT_EQ(movesInASecond(0.021), 5);
  EXPECT_EQ(movesInASecond(0.001), 0);

  // Each finger is thinned on its own, and the pointer apart from them.
  MoveMerger merger;
  std::vector<Event> out;
  // All three moves share one place and one flush, so a merger that kept a single last position
  // would let fewer than three through.
  for (int finger : {1, 2})
    merger.take({.kind = Event::Kind::touchMove, .at = {50, 0}, .finger = finger}, out);
  merger.take({Event::Kind::move, {50, 0}}, out);
  merger.flush(1ms, out);
  EXPECT_EQ(out.size(), 3);
}

/// Plays the mouse by a line such as "P 10 10, M 20 10, S 20 10" (S is a release with Shift, R a plain one,
/// C a right press), and tells what the game hears, pointer events left out.
std::string fingersOf(const std::string& gestures) {
  MouseFingers mouse;
  std::vector<Event> out;
  std::istringstream in(gestures);
  for (std::string step; std::getline(in, step, ',');) {
    // Reading with >> skips the blank that follows each comma.
    std::istringstream words(step);
    char kind = 0;
    Point at;
    words >> kind >> at.x >> at.y;
    if (kind == 'P') mouse.leftPress(at, out);
    if (kind == 'M') mouse.move(at, out);
    if (kind == 'R' || kind == 'S') mouse.leftRelease(at, kind == 'S', out);
    if (kind == 'C') mouse.rightPress(at, out);
  }
  std::string heard;
  for (const Event& event : out) {
    using Kind = Event::Kind;
    const std::map<Kind, std::string> names{{Kind::touchBegin, "begin"},
                                            {Kind::touchMove, "move"},
                                            {Kind::touchEnd, "end"},
                                            {Kind::touchPark, "park"},
                                            {Kind::touchResume, "resume"}};
    // Press, move and release of the pointer are not in the map, so they drop out here.
    if (!names.contains(event.kind)) continue;
    // Gives the kind, the finger and x cut to a whole number, as in "move 1 20"; y is not shown,
    // so the cases vary x alone.
    heard += (heard.empty() ? "" : ", ") + names.at(event.kind) + " " + std::to_string(event.finger) + " " +
             std::to_string(int(event.at.x));
  }
  return heard;
}

TEST(MouseFingers, ParkPickUpAndLiftInOrder) {
  // The cases pin the reach between 20 and 30 units: with a finger parked at 10, a press at 30
  // picks it up, while one at 40 puts down finger 2. The grip keeps its offset, so moving from 30
  // to 40 takes the finger from 10 to 20.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"P 10 0, M 20 0, R 20 0", "begin 1 10, move 1 20, end 1 20"},
      // A plain release lifts the dragged finger first, then the parked ones as they were parked.
      {"P 10 0, S 10 0, P 100 0, S 100 0, P 200 0, R 200 0",
       "begin 1 10, park 1 10, begin 2 100, park 2 100, begin 3 200, end 3 200, end 1 10, end 2 100"},
      // A press within reach picks the finger up where it lies, and drags it from there.
      {"P 10 0, S 10 0, P 30 0, M 40 0, R 40 0", "begin 1 10, park 1 10, resume 1 10, move 1 20, end 1 20"},
      {"P 10 0, S 10 0, P 40 0, R 40 0", "begin 1 10, park 1 10, begin 2 40, end 2 40, end 1 10"},
      // Picked up and parked again, it is parked last.
      {"P 10 0, S 10 0, P 100 0, S 100 0, P 10 0, S 15 0, P 300 0, R 300 0",
       "begin 1 10, park 1 10, begin 2 100, park 2 100, resume 1 10, park 1 15, begin 3 300, end 3 300, end "
       "2 100, "
       "end 1 15"},
      // A right press puts a finger down and leaves it, or leaves the dragged one where it is.
      {"C 50 0, P 200 0, R 200 0", "begin 1 50, park 1 50, begin 2 200, end 2 200, end 1 50"},
      {"P 10 0, M 30 0, C 30 0, R 30 0, P 200 0, R 200 0",
       "begin 1 10, move 1 30, park 1 30, begin 2 200, end 2 200, end 1 30"},
  };
  for (const auto& [gestures, heard] : cases) EXPECT_EQ(fingersOf(gestures), heard) << gestures;

  MouseFingers mouse;
  std::vector<Event> out;
  mouse.leftPress({10, 0}, out);
  mouse.leftRelease({10, 0}, /*shift=*/true, out);
  EXPECT_THAT(mouse.parked(), ElementsAre(std::pair{1, Point{10, 0}}));
  // Every mouse gesture also drives the pointer.
  EXPECT_EQ(
      std::count_if(out.begin(), out.end(), [](const Event& e) { return e.kind == Event::Kind::press; }), 1);
  // The pointer is let go even though the parked finger stays down.
  EXPECT_EQ(
      std::count_if(out.begin(), out.end(), [](const Event& e) { return e.kind == Event::Kind::release; }),
      1);
}

TEST(TouchScreen, FirstFingerDownDrivesThePointer) {
  TouchScreen screen;
  std::vector<Event> out;
  // Finger 5 presses the pointer and its end releases it. Finger 6 is still down then but does not
  // take over, so its move stays a touch only; finger 7, the next to come down, presses again.
  for (const auto& [kind, finger] : std::vector<std::pair<Event::Kind, int>>{{Event::Kind::touchBegin, 5},
                                                                             {Event::Kind::touchBegin, 6},
                                                                             {Event::Kind::touchEnd, 5},
                                                                             {Event::Kind::touchMove, 6},
                                                                             {Event::Kind::touchBegin, 7}}) {
    screen.take({.kind = kind, .finger = finger}, out);
  }
  std::vector<Event::Kind> pointer;
  for (const Event& e : out) {
    if (e.kind == Event::Kind::press || e.kind == Event::Kind::release || e.kind == Event::Kind::move)
      pointer.push_back(e.kind);
  }
  EXPECT_THAT(pointer, ElementsAre(Event::Kind::press, Event::Kind::release, Event::Kind::press));
  // Three pointer events on top of the five touches taken.
  EXPECT_EQ(out.size(), 8);
}

TEST(TiltReading, KeysAndTheControlStandInForASensorAndAddToIt) {
  struct Case {
    bool keyLeft, keyRight, controlLeft, controlRight;
    double sensor, x;
  };
  // Left adds 0.3 and right takes 0.3 away. Key and control for the same side count once, opposite
  // sides cancel even across the two, and the sensor is added: -0.5 with right held gives -0.8.
  for (const Case c : std::vector<Case>{{false, false, false, false, 0, 0},
                                        {true, false, false, false, 0, 0.3},
                                        {false, true, false, false, 0, -0.3},
                                        {true, true, false, false, 0, 0},
                                        {false, false, true, false, 0, 0.3},
                                        {true, false, true, false, 0, 0.3},
                                        {false, true, true, false, 0, 0},
                                        {false, true, false, false, -0.5, -0.8}}) {
    // A new reading for each case, so no held key carries over.
    TiltReading reading;
    reading.setSensor(c.sensor);
    reading.holdKey(Key::left, c.keyLeft);
    reading.holdKey(Key::right, c.keyRight);
    reading.holdControl(Key::left, c.controlLeft);
    reading.holdControl(Key::right, c.controlRight);
    EXPECT_DOUBLE_EQ(reading.x(), c.x) << c.keyLeft << c.keyRight << c.controlLeft << c.controlRight;
  }
}

}  // namespace
}  // namespace latchkey::test
