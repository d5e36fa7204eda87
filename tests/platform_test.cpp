#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "harness.hpp"
#include "platform/store.hpp"

namespace latchkey::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

struct Damage {
  std::string content;
  std::string reason;
};

std::vector<Damage> damagedFiles() {
  return {{"", "not valid JSON"},
          {R"({"lastFrame": 1, "Skip)", "not valid JSON"},
          {"\xff\xfe\n\n", "not valid JSON"},
          {"[1, 2]", "not a JSON object"},
          {R"({"a": ")" + std::string(5'000'000, 'x') + "\"}", "too large"},
          {R"({"a": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nested too deeply"}};
}

class StoreTest : public testing::Test {
 protected:
  Store open() {
    return {file, [this](const std::string& line) { log.push_back(line); }};
  }

  ScratchFolder folder;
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
    EXPECT_FALSE(exists(file));
    ++copy;
    EXPECT_TRUE(readFile(file.string() + ".damaged" + (copy > 1 ? std::to_string(copy) : "")) == content);
  }
}

TEST_F(StoreTest, SaveFollowsNoLinkPlantedWhereItsDraftCouldGo) {
  const std::filesystem::path victim = folder.write("victim", "precious");
  for (const std::string& draft : {file.string() + "." + std::to_string(::getpid()) + ".tmp",
                                   file.string() + ".tmp", file.string() + ".XXXXXX.tmp"}) {
    std::filesystem::create_symlink(victim, draft);
  }
  Store store = open();
  store.set("level", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(open().get("level"), 1);
}

TEST_F(StoreTest, DraftsThatAKilledSaveLeftAreRemovedAtStart) {
  const std::filesystem::path victim = folder.write("victim", "precious");
  const std::vector<std::string> kept{"store.json", "store.json.damaged", "store.json.tmp",
                                      "other.json.123.tmp", "victim"};
  for (const std::string& name : kept) folder.write(name, R"({"level": 1})");
  folder.write("store.json.4242.tmp", "{");
  folder.write("store.json.a1B2c3.tmp", "{");
  std::filesystem::create_symlink(victim, folder.path() / "store.json.Zz9.tmp");

  EXPECT_EQ(open().get("level"), 1);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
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
  EXPECT_THAT(log, ElementsAre(HasSubstr("left it as it is"), HasSubstr("could not save")));
  for (const std::string& line : log) {
    EXPECT_THAT(line, AllOf(Not(HasSubstr("\n")), Not(HasSubstr("\x1b"))));
    const std::string shown = "a\\nb\\x1b[31m.json";
    const size_t first = line.find(shown);
    EXPECT_TRUE(first != std::string::npos && line.find(shown, first + 1) == std::string::npos) << line;
  }
  EXPECT_TRUE(std::filesystem::is_directory(odd));
}

TEST_F(StoreTest, FlushOnAFullDiskIsLoggedOnceUntilASaveSucceedsAndLeavesTheOldRecord) {
  Store store = open();
  store.set("level", 1);
  store.flush();

  // A limit on file size cuts the write short, as a full disk would, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{4, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  store.set("level", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save")));
  EXPECT_EQ(open().get("level"), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.failing());
  EXPECT_EQ(open().get("level"), 2);

  setrlimit(RLIMIT_FSIZE, &tiny);
  store.flush();
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save"), HasSubstr("could not save")));
}

TEST_F(StoreTest, FolderThatCannotBeMadeIsLogged) {
  Store store(folder.write("in-the-way", "") / "store.json",
              [this](const std::string& line) { log.push_back(line); });
  store.flush();
  EXPECT_THAT(log, ElementsAre(HasSubstr("could not save")));
}

TEST(Settings, BadFileGetsOneLineThatSaysWhy) {
  std::vector<Damage> cases = damagedFiles();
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
  for (const std::string& link :
       {std::string("https://a.example/?id=x&hl=en"), page, platform.assets().pageLink("../../elsewhere"),
        std::string("file:///etc/passwd"), std::string("--help"), std::string("http://a b")}) {
    platform.openLink(link);
  }
  EXPECT_THAT(platform.linksOpened, ElementsAre("https://a.example/?id=x&hl=en", page));
  EXPECT_EQ(refused, 4);
}

TEST(MoveMerger, GivesAtMostOneMoveAFrameAndNoneForJitter) {
  const auto movesInASecond = [](double unitsAMillisecond) {
    MoveMerger merger;
    std::vector<Event> out;
    for (int ms = 1; ms <= 1000; ++ms) {
      merger.take({Event::Kind::move, {ms * unitsAMillisecond, 0}}, out);
      merger.flush(Time(ms), out);
    }
    return out.size();
  };
  EXPECT_EQ(movesInASecond(5), 30);
  EXPECT_EQ(movesInASecond(0.021), 5);
  EXPECT_EQ(movesInASecond(0.001), 0);
}

}  // namespace
}  // namespace latchkey::test
