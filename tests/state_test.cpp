/*
 * Pins down how progress is written to a record and read back, what a damaged record costs, and
 * which order a shuffle gives for fixed draws. The Progress tests use a Store opened without a
 * file and compare raw JSON, so they fix the layout of the record as well as its meaning. The
 * SavedRecord tests put a record on disk and follow it through opening, review, load and save to
 * see what is logged, kept and copied. Place 1 of SkipArr1, SkipArr2 and SkipArr3 stands for level
 * 1, 26 and 51; there a 0 reads as reached and a 1 as not reached.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "harness.hpp"
#include "state/progress.hpp"
#include "state/shuffle.hpp"

namespace latchkey {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The round brackets matter: json(length, 1) is an array of that many ones, while braces would
// make the pair [length, 1]. So statusList(28, {{1, 0}}) is "", 0 and then 26 ones.
json statusList(size_t length, const std::map<size_t, json>& entries) {
  json list(length, 1);
  list[0] = "";
  for (const auto& [place, value] : entries) list[place] = value;
  return list;
}

TEST(Progress, RecordHasItsThirteenKeysAndChaptersOpenInPlayOrder) {
  Store store(std::nullopt, {});
  Progress progress;
  progress.setMarker(92);
  progress.solveChapter(25);
  progress.solveChapter(75);
  progress.save(store);

  EXPECT_EQ(store.get("LArr1"), json::array({"", 1}));
  for (const char* key : {"LArr2", "LArr3", "LArr4", "RArr1", "RArr2", "RArr3", "RArr4"}) {
    EXPECT_EQ(store.get(key), json::array({""}));
  }
  EXPECT_EQ(store.get("lastFrame"), 92);
  // Solving 25 and 75 leaves a 2 on each and opens levels 26 and 51, but nothing in the fourth
  // list: chapters do not simply open by number.
  EXPECT_EQ(store.get("SkipArr1"), statusList(101, {{1, 0}, {25, 2}}));
  EXPECT_EQ(store.get("SkipArr2"), statusList(28, {{1, 0}}));
  EXPECT_EQ(store.get("SkipArr3"), statusList(28, {{1, 0}, {25, 2}}));
  EXPECT_EQ(store.get("SkipArr4"), statusList(28, {}));

  Progress loaded;
  loaded.load(store);
  for (int level = 1; level <= levelCount; ++level) EXPECT_EQ(loaded.status(level), progress.status(level));
  // The marker lasts for one save. The next, with no setMarker before it, writes 1.
  progress.save(store);
  EXPECT_EQ(store.get("lastFrame"), 1);
}

TEST(Progress, KeyOfTheWrongShapeCountsAsMissingAndABadEntryAsNotReached) {
  Store store(std::nullopt, {});
  store.set("SkipArr3", statusList(28, {{1, 0}}));
  for (const json& bad : {json("text"), json::object(), json(5)}) {
    store.set("SkipArr2", bad);
    Progress progress;
    progress.load(store);
    EXPECT_EQ(progress.status(26), LevelStatus::notReached) << bad;
    // SkipArr3 is intact, so a spoilt list must not take its neighbour with it.
    EXPECT_EQ(progress.status(51), LevelStatus::reached);
  }
  // Level 26 reached, level 27 not, whatever else is wrong with the list.
  for (const json& bad :
       {statusList(27, {{1, 0}}), statusList(28, {{0, 0}, {1, 0}}), statusList(28, {{1, 0}, {2, 2}}),
        statusList(28, {{1, 0}, {2, -1}}), statusList(28, {{1, 0}, {2, 0.5}}),
        statusList(28, {{1, 0}, {2, "0"}}), statusList(28, {{1, 0}, {2, 1LL << 32}}),
        statusList(28, {{1, 0}, {2, nullptr}, {27, 0}})}) {
    store.set("SkipArr2", bad);
    Progress progress;
    progress.load(store);
    EXPECT_EQ(progress.status(26), LevelStatus::reached) << bad;
    // A 2 is refused at place 2, though place 25 may hold one. Both 1LL << 32 and 0.5 would turn
    // into 0, which is reached, if they were narrowed to a 32-bit int before being checked.
    EXPECT_EQ(progress.status(27), LevelStatus::notReached) << bad;
  }
  store.set("SkipArr2", statusList(28, {{1, 0}, {25, 3}}));
  Progress progress;
  progress.load(store);
  EXPECT_EQ(progress.status(50), LevelStatus::notReached);

  EXPECT_FALSE(Progress::canContinue(Store(std::nullopt, {})));
  for (const json& marker : {json(0), json(-1), json("1"), json(1.5), json(true), json(1ULL << 63)}) {
    store.set("lastFrame", marker);
    // A missing marker or a 0 means there is nothing to continue; a damaged one must still let the
    // player go on.
    EXPECT_EQ(Progress::canContinue(store), marker != json(0)) << marker;
  }
}

class SavedRecord : public testing::Test {
 protected:
  /// The record of a game that has reached the first 24 rooms.
  json farGame() {
    Store store(std::nullopt, {});
    Progress progress;
    // Level 1 is reached from the start, so marking 2 to 24 gives 24 reached levels.
    for (int level = 2; level <= 24; ++level) progress.markReached(level);
    progress.save(store);
    json record = json::object();
    for (const std::string& key : store.keys()) record[key] = store.get(key);
    return record;
  }
  Store open() {
    return {file, [this](const std::string& line) { log.push_back(line); }};
  }
  int reached(const Store& store) {
    Progress progress;
    progress.load(store);
    int count = 0;
    for (int level = 1; level <= levelCount; ++level) count += progress.status(level) == LevelStatus::reached;
    return count;
  }

  // Must stay above file, whose initialiser asks it for its path.
  test::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "qorv701.json";
  std::vector<std::string> log;
};

TEST_F(SavedRecord, OneBadValueCostsOnlyItselfIsNamedAndTheRecordIsCopiedBeforeItIsSavedOver) {
  struct Case {
    std::string key;
    json value;
    std::string named;
    int reached;
  };
  // In the first case level 7 is lost, hence 23. Its nullptr is not used, because the branch below
  // spoils a single entry instead of the whole key.
  for (const Case& bad : std::vector<Case>{{"SkipArr1", nullptr, "SkipArr1[7] = 3", 23},
                                           {"lastFrame", "1", R"(lastFrame = "1")", 24},
                                           {"colour", "red", R"(unknown key "colour")", 24}}) {
    log.clear();
    // A copy left by the case before would upset the checks on .ignored and .ignored2.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) remove(entry.path());
    json record = farGame();
    record["lastFrame"] = 1;
    if (bad.key == "SkipArr1") {
      record["SkipArr1"][7] = 3;
    } else {
      record[bad.key] = bad.value;
    }
    const std::string content = record.dump();
    folder.write("qorv701.json", content);

    Store store = open();
    Progress::review(store);
    EXPECT_THAT(log, ElementsAre(AllOf(HasSubstr(bad.named), HasSubstr("copy"))));
    EXPECT_TRUE(Progress::canContinue(store)) << bad.key;
    EXPECT_EQ(reached(store), bad.reached) << bad.key;

    Progress progress;
    progress.load(store);
    progress.save(store);
    // A second save must not make a second copy, which would be named .ignored2.
    progress.save(store);
    EXPECT_EQ(readFile(file.string() + ".ignored"), content) << bad.key;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".ignored2"));
    log.clear();
    Store again = open();
    Progress::review(again);
    EXPECT_THAT(log, testing::IsEmpty());
    EXPECT_EQ(reached(again), bad.reached);
  }
}

TEST_F(SavedRecord, OnlyItsOwnKeysAreWrittenSoItNeverGrowsPastWhatItReads) {
  // Printed again, each 1e9 would come back as 1000000000.0, and the file past the size a record may have.
  std::string many;
  for (int n = 0; n < 25'000; ++n) many += (n > 0 ? "," : "") + std::string("1e9");
  std::string text = farGame().dump();
  text.insert(text.size() - 1, R"(, "notes": [)" + many + "]");
  // 25,000 entries of "1e9" with their commas take 99,999 bytes and fit. Printed again as
  // 1000000000.0 they would take 324,999, more than the 262,144 allowed here.
  ASSERT_LT(text.size(), 256U * 1024U);
  folder.write("qorv701.json", text);

  Store store = open();
  Progress progress;
  progress.load(store);
  progress.save(store);
  log.clear();
  const Store reopened = open();
  EXPECT_THAT(log, testing::IsEmpty());
  EXPECT_EQ(reached(reopened), 24);
  EXPECT_THAT(reopened.keys(), testing::SizeIs(13));
}

// The expected orders follow from taking the entry at round(draw * (left - 1)) from those left.
// With 0.5 and four left, 1.5 rounds to 2 and takes 3; from 1, 2, 4, index 1 takes 2; from 1, 4,
// 0.5 rounds to 1 and takes 4; then 1 remains.
TEST(Shuffle, RoundsTheDrawOverWhatIsLeft) {
  const auto always = [](double value) { return [value] { return value; }; };
  EXPECT_THAT(shuffled(1, 4, always(0)), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(shuffled(1, 4, always(0.999)), ElementsAre(4, 3, 2, 1));
  EXPECT_THAT(shuffled(1, 4, always(0.5)), ElementsAre(3, 2, 4, 1));
  EXPECT_THAT(shuffled(1, 4, always(0.2)), ElementsAre(2, 1, 3, 4));
  EXPECT_THAT(shuffled(2, 1, always(0)), ElementsAre());
}

}  // namespace
}  // namespace latchkey
