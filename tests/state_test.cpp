#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "state/progress.hpp"
#include "state/shuffle.hpp"

namespace latchkey {
namespace {

using nlohmann::json;
using testing::ElementsAre;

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
  EXPECT_EQ(store.get("SkipArr1"), statusList(101, {{1, 0}, {25, 2}}));
  EXPECT_EQ(store.get("SkipArr2"), statusList(28, {{1, 0}}));
  EXPECT_EQ(store.get("SkipArr3"), statusList(28, {{1, 0}, {25, 2}}));
  EXPECT_EQ(store.get("SkipArr4"), statusList(28, {}));

  Progress loaded;
  loaded.load(store);
  for (int level = 1; level <= levelCount; ++level) EXPECT_EQ(loaded.status(level), progress.status(level));
  progress.save(store);
  EXPECT_EQ(store.get("lastFrame"), 1);
}

TEST(Progress, KeyOfTheWrongShapeOrRangeCountsAsMissing) {
  Store store(std::nullopt, {});
  store.set("SkipArr3", statusList(28, {{1, 0}}));
  for (const json& bad :
       {json("text"), json::object(), statusList(27, {{1, 0}}), statusList(28, {{0, 0}, {1, 0}}),
        statusList(28, {{1, 0}, {2, 2}}), statusList(28, {{1, 0}, {25, 3}}),
        statusList(28, {{1, 0}, {2, -1}}), statusList(28, {{1, 0}, {2, 0.5}}),
        statusList(28, {{1, 0}, {2, "0"}}), statusList(28, {{1, 0}, {2, 1LL << 32}})}) {
    store.set("SkipArr2", bad);
    Progress progress;
    progress.load(store);
    EXPECT_EQ(progress.status(26), LevelStatus::notReached) << bad;
    EXPECT_EQ(progress.status(51), LevelStatus::reached);
  }
  for (const json& marker : {json(), json(0), json(-1), json("1"), json(1.5), json(true), json(1ULL << 63)}) {
    store.set("lastFrame", marker);
    EXPECT_FALSE(Progress::canContinue(store)) << marker;
  }
}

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
