/*
 * Converts the player's progress to and from a stored record of status lists, a marker and
 * reserved lists. load, canContinue and review all go through read, which sorts the store's
 * content into usable values and a list of complaints, so the three agree on what is valid. save
 * builds its record from nothing but the progress in memory, so review has to come before it to
 * judge what was stored.
 */
#include "state/progress.hpp"

#include <algorithm>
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

// The lists follow level numbers, not play order. The first has 101 - 1 - 25 = 75 places of
// padding, the others 2.
constexpr std::array<StatusList, chapterCount> statusLists{
    {{"SkipArr1", 1, 101}, {"SkipArr2", 26, 28}, {"SkipArr3", 51, 28}, {"SkipArr4", 76, 28}}};

constexpr const char* reservedKeys[] = {"LArr1", "LArr2", "LArr3", "LArr4",
                                        "RArr1", "RArr2", "RArr3", "RArr4"};
constexpr size_t namedAtMost = 4;

bool isIntegerWithin(const json& value, int lowest, int highest) {
  // Compared as a double, because converting to int first would wrap: 4294967297 would pass as 1.
  return value.is_number_integer() && value.get<double>() >= lowest && value.get<double>() <= highest;
}

/// A stored value as a message shows it: short, and on one line.
std::string shown(const json& value) {
  // Everything beyond ASCII is escaped, so the cut below cannot split a character, and broken
  // UTF-8 is replaced instead of throwing.
  const std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
  return text.size() > 24 ? text.substr(0, 21) + "..." : text;
}

/// The record read entry by entry. What is wrong counts as missing, and is named in `ignored`.
struct Reading {
  std::optional<int> marker;
  std::array<std::optional<LevelStatus>, levelCount> statuses{};
  std::vector<std::string> ignored;
};

void readList(const json& list, const StatusList& form, Reading& reading) {
  if (list.is_null()) return;
  const std::string key = form.key;
  if (!list.is_array()) return reading.ignored.push_back(key + " = " + shown(list));
  // A wrong length is reported but does not reject the list: the places it has still count, and
  // levels beyond its end stay empty.
  if (list.size() != form.length) {
    reading.ignored.push_back(key + " of length " + std::to_string(list.size()));
  }
  if (!list.empty() && list[0] != json("")) reading.ignored.push_back(key + "[0] = " + shown(list[0]));
  for (size_t place = 1; place < list.size(); ++place) {
    const bool padding = place > levelsPerChapter;
    // Padding must be exactly 1, and only place 25, the chapter's last level, may hold 2.
    if (isIntegerWithin(list[place], padding ? 1 : 0, place == levelsPerChapter ? 2 : 1)) {
      if (!padding) {
        // Places and levels both count from 1, the array from 0: place 1 of the list that starts
        // at level 26 goes to index 26 + 1 - 2 = 25.
        reading.statuses.at(static_cast<size_t>(form.firstLevel) + place - 2) =
            list[place].get<LevelStatus>();
      }
    } else {
      reading.ignored.push_back(key + "[" + std::to_string(place) + "] = " + shown(list[place]));
      if (!padding)
        reading.statuses.at(static_cast<size_t>(form.firstLevel) + place - 2) = LevelStatus::notReached;
    }
  }
}

Reading read(const Store& store) {
  Reading reading;
  for (const StatusList& form : statusLists) readList(store.get(form.key), form, reading);
  // A missing marker is null: it stays empty and is no complaint.
  if (const json marker = store.get(markerKey); isIntegerWithin(marker, 0, INT_MAX)) {
    reading.marker = marker.get<int>();
  } else if (!marker.is_null()) {
    reading.ignored.push_back(std::string(markerKey) + " = " + shown(marker));
    // Only a save writes the marker, so a game had begun.
    reading.marker = 1;
  }
  for (const std::string& key : store.keys()) {
    const auto known = [&key](const char* name) { return key == name; };
    // Reserved keys are accepted by name alone; their values are not looked at.
    if (key == markerKey || std::any_of(std::begin(reservedKeys), std::end(reservedKeys), known) ||
        std::any_of(statusLists.begin(), statusLists.end(),
                    [&key](const StatusList& form) { return key == form.key; })) {
      continue;
    }
    reading.ignored.push_back("the unknown key " + shown(key));
  }
  return reading;
}

}  // namespace

Progress::Progress() {
  statuses_.fill(LevelStatus::notReached);
  markReached(1);
}

void Progress::solveChapter(int lastLevel) {
  // Play order decides what opens: after level 25 it is 51, after 75 it is 26, after 50 it is 76,
  // and after 100 nothing.
  if (const size_t next = chapterOf(lastLevel) + 1; next < chapterCount) markReached(chapterStarts.at(next));
  set(lastLevel, LevelStatus::chapterSolved);
}

void Progress::save(Store& store) {
  json record = json::object();
  // Reserved lists: part of the record's form, with values that never change.
  for (const char* key : reservedKeys) record[key] = json::array({""});
  // This must follow the loop, which would overwrite it.
  record["LArr1"].push_back(1);
  record[markerKey] = marker_;
  for (const StatusList& form : statusLists) {
    json list = json::array({""});
    // The enum is stored as its number.
    for (int place = 0; place < levelsPerChapter; ++place) list.push_back(status(form.firstLevel + place));
    while (list.size() < form.length) list.push_back(LevelStatus::notReached);
    record[form.key] = std::move(list);
  }
  // A marker that was set goes into one save only; later saves write 1 until setMarker is called
  // again.
  marker_ = 1;
  store.replace(std::move(record));
  store.flush();
}

void Progress::load(const Store& store) {
  const Reading reading = read(store);
  marker_ = reading.marker.value_or(marker_);
  for (int level = 1; level <= levelCount; ++level) {
    if (const auto stored = reading.statuses.at(static_cast<size_t>(level - 1))) set(level, *stored);
  }
}

// An empty optional compares less than any number, so a record without a marker gives false.
bool Progress::canContinue(const Store& store) { return read(store).marker >= 1; }

void Progress::review(Store& store) {
  const std::vector<std::string> ignored = read(store).ignored;
  if (ignored.empty()) return;
  std::string named;
  for (size_t n = 0; n < std::min(ignored.size(), namedAtMost); ++n)
    named += (n > 0 ? ", " : "") + ignored[n];
  // With six complaints, four are named and "and 2 more" follows.
  if (ignored.size() > namedAtMost) named += " and " + std::to_string(ignored.size() - namedAtMost) + " more";
  store.reportIgnored(named);
}

}  // namespace latchkey
