#include "state/progress.hpp"

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

namespace latchkey {
namespace {

using nlohmann::json;

constexpr const char* markerKey = "lastFrame";

/// A stored list is "" and then a status for each of 25 levels, padded to its length with "not reached".
struct StatusList {
  const char* key;
  int firstLevel;
  size_t length;
};

constexpr std::array<StatusList, chapterCount> statusLists{
    {{"SkipArr1", 1, 101}, {"SkipArr2", 26, 28}, {"SkipArr3", 51, 28}, {"SkipArr4", 76, 28}}};

bool isIntegerWithin(const json& value, int lowest, int highest) {
  return value.is_number_integer() && value.get<double>() >= lowest && value.get<double>() <= highest;
}

bool isWellFormed(const json& list, size_t length) {
  if (!list.is_array() || list.size() != length || list[0] != json("")) return false;
  for (size_t place = 1; place < length; ++place) {
    const bool padding = place > levelsPerChapter;
    if (!isIntegerWithin(list[place], padding ? 1 : 0, place == levelsPerChapter ? 2 : 1)) return false;
  }
  return true;
}

std::optional<int> storedMarker(const Store& store) {
  const json marker = store.get(markerKey);
  return isIntegerWithin(marker, 0, INT_MAX) ? std::optional(marker.get<int>()) : std::nullopt;
}

}  // namespace

Progress::Progress() {
  statuses_.fill(LevelStatus::notReached);
  markReached(1);
}

void Progress::solveChapter(int lastLevel) {
  if (const size_t next = chapterOf(lastLevel) + 1; next < chapterCount) markReached(chapterStarts.at(next));
  set(lastLevel, LevelStatus::chapterSolved);
}

void Progress::save(Store& store) {
  // Reserved lists: part of the record's form, with values that never change.
  store.set("LArr1", json::array({"", 1}));
  for (const char* key : {"LArr2", "LArr3", "LArr4", "RArr1", "RArr2", "RArr3", "RArr4"}) {
    store.set(key, json::array({""}));
  }
  store.set(markerKey, marker_);
  for (const StatusList& form : statusLists) {
    json list = json::array({""});
    for (int place = 0; place < levelsPerChapter; ++place) list.push_back(status(form.firstLevel + place));
    while (list.size() < form.length) list.push_back(LevelStatus::notReached);
    store.set(form.key, std::move(list));
  }
  marker_ = 1;
  store.flush();
}

void Progress::load(const Store& store) {
  marker_ = storedMarker(store).value_or(marker_);
  for (const StatusList& form : statusLists) {
    const json list = store.get(form.key);
    if (!isWellFormed(list, form.length)) continue;
    for (int place = 0; place < levelsPerChapter; ++place) {
      set(form.firstLevel + place, list[static_cast<size_t>(place) + 1].get<LevelStatus>());
    }
  }
}

bool Progress::canContinue(const Store& store) { return storedMarker(store) >= 1; }

}  // namespace latchkey
