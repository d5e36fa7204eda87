/*
 * Reads the attributes that place shapes in time and turns them into frame spans, JSON keys and
 * per-frame angles. Text is split at its separators, read as numbers and checked, and a part that
 * cannot be read throws a Mistake naming the element. Frames count from 1, and INT_MAX as a last
 * frame means that a span has no end.
 */
#include "timeline.hpp"

#include <algorithm>

namespace latchkey::bake {
namespace {

// Accepts exactly one number of at least 1. The cast drops a fraction, so 3.7 would give frame 3.
int frameIn(const std::string& text, const Element& at) {
  const std::vector<double> values = numbersIn(text, at);
  if (values.size() != 1 || values[0] < 1) throw Mistake(at, "\"" + text + "\" is not a frame number");
  return static_cast<int>(values[0]);
}

/// Reads "frame: text; frame: text".
std::map<int, std::string> entriesByFrame(const Element& element, const std::string& attribute) {
  std::map<int, std::string> entries;
  for (const std::string& entry : split(element.get(attribute), ";")) {
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) throw Mistake(element, "expected \"frame: ...\" in " + attribute);
    // The map sorts by frame, so entries may be written in any order, and a later entry for the
    // same frame replaces the earlier one.
    entries[frameIn(entry.substr(0, colon), element)] = entry.substr(colon + 1);
  }
  if (entries.empty()) throw Mistake(element, attribute + " is empty");
  return entries;
}

}  // namespace

Spans spansOf(const Element& element) {
  Spans spans;
  for (const std::string& range : split(element.get("data-frame"), ",")) {
    const std::vector<std::string> ends = split(range, "-");
    if (ends.empty() || ends.size() > 2) throw Mistake(element, "cannot read the frames \"" + range + "\"");
    // A lone "4" is both ends of its span. "1,3-5,9-" gives 1 to 1, 3 to 5 and 9 to INT_MAX.
    spans.push_back(
        {frameIn(ends[0], element), range.ends_with('-') ? INT_MAX : frameIn(ends.back(), element)});
  }
  if (spans.empty()) throw Mistake(element, "data-frame is empty");
  return spans;
}

Spans intersect(const Spans& a, const Spans& b) {
  Spans common;
  for (const FrameSpan& one : a) {
    for (const FrameSpan& other : b) {
      // Each pair is cut to its overlap: 3-5 and 9- against 4-10 leave 4-5 and 9-10.
      const FrameSpan both{std::max(one.first, other.first), std::min(one.last, other.last)};
      if (both.first <= both.last) common.push_back(both);
    }
  }
  return common;
}

int lastNamedFrame(const Spans& spans) {
  int last = 1;
  // A span without an end counts by its first frame, so "1,9-" gives 9 and not INT_MAX. No spans
  // at all give 1.
  for (const FrameSpan& span : spans) last = std::max(last, span.last == INT_MAX ? span.first : span.last);
  return last;
}

nlohmann::json keysOf(const Element& element, const Matrix& toClip) {
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [frame, text] : entriesByFrame(element, "data-keys")) {
    // The defaults start afresh for each key: a value left out goes back to neutral and does not
    // carry over from the key before.
    std::map<std::string, double> v{{"x", 0},  {"y", 0},  {"rotate", 0}, {"scale", 1},
                                    {"sx", 1}, {"sy", 1}, {"alpha", 1}};
    for (const std::string& pair : split(text, " ")) {
      const std::vector<std::string> halves = split(pair, "=");
      if (halves.size() != 2 || !v.contains(halves[0])) throw Mistake(element, "cannot read the key " + pair);
      v[halves[0]] = numbersIn(halves[1], element).at(0);
    }
    const Point at = toClip.map({v["x"], v["y"]});
    // A mirroring matrix has a negative determinant and reverses the sense of a turn, so rotate=90
    // is written as -90. The overall scale multiplies both axes: scale=2 sx=0.5 gives scaleX 1 and
    // scaleY 2.
    keys.push_back({{"frame", frame},
                    {"x", at.x},
                    {"y", at.y},
                    {"rotation", toClip.determinant() < 0 ? -v["rotate"] : v["rotate"]},
                    {"scaleX", v["scale"] * v["sx"]},
                    {"scaleY", v["scale"] * v["sy"]},
                    {"alpha", v["alpha"]}});
  }
  return keys;
}

std::vector<HeldAngle> anglesOf(const Element& element, const std::string& attribute) {
  // The stage's own easing, so that a swing keeps time with whatever slides beside it.
  Placement motion;
  for (const auto& [frame, text] : entriesByFrame(element, attribute)) {
    const std::vector<double> values = numbersIn(text, element);
    if (values.size() != 1) throw Mistake(element, "expected \"frame: degrees\" in " + attribute);
    motion.keys.push_back({frame, {.rotation = values[0]}});
  }
  std::vector<HeldAngle> angles;
  // There is at least one key, since an empty attribute has thrown, and the map gave them in
  // rising order. "3: 0; 16: 75" makes 14 angles, one for each frame from 3 to 16.
  for (int frame = motion.keys.front().frame; frame <= motion.keys.back().frame; ++frame) {
    angles.push_back({{frame, frame}, motion.poseOn(frame).rotation});
  }
  // Stretches the ends so that the angles cover the whole timeline. With a single key both lines
  // change the same entry, which then holds from 1 to INT_MAX.
  angles.front().span.first = 1;
  angles.back().span.last = INT_MAX;
  return angles;
}

}  // namespace latchkey::bake
