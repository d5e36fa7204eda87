/*
 * Reads a scene from JSON and answers what its layers show on a given frame. Parsing fills plain
 * structures, where a missing optional key takes a default and a missing required one throws. The
 * frame queries change nothing, so clips can share one scene.
 */
#include "stage/scene.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace latchkey {
namespace {

using json = nlohmann::ordered_json;

Rect rectFrom(const json& v) { return {v.at(0), v.at(1), v.at(2), v.at(3)}; }

Pose poseFrom(const json& v) {
  return {v.value("x", 0.0),      v.value("y", 0.0),      v.value("rotation", 0.0),
          v.value("scaleX", 1.0), v.value("scaleY", 1.0), v.value("alpha", 1.0)};
}

// The first key present among picture, hit and text decides the kind; anything else is a placement
// and must name its clip by index.
Layer layerFrom(const json& v) {
  Layer layer;
  for (const json& span : v.value("frames", json::array())) layer.spans.push_back({span.at(0), span.at(1)});
  if (v.contains("picture")) {
    layer.content = Picture{v.at("picture"), rectFrom(v.at("box")), v.value("opaque", false)};
  } else if (v.contains("hit")) {
    layer.content = HitArea{rectFrom(v.at("hit"))};
  } else if (v.contains("text")) {
    layer.content = TextField{{v.at("text"), v.at("size"), v.value("colour", 0U), v.value("anchor", 0.0)},
                              v.value("cells", 0),
                              v.value("pitch", 0.0)};
  } else {
    Placement placement{v.value("name", ""), v.at("clip"), poseFrom(v), {}, v.value("eased", true)};
    for (const json& key : v.value("keys", json::array())) {
      placement.keys.push_back({key.at("frame"), poseFrom(key)});
    }
    layer.content = std::move(placement);
  }
  return layer;
}

}  // namespace

Matrix Pose::toParent() const {
  if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
  return Matrix::translation({x, y}) * Matrix::rotation(rotation) * Matrix::scaling(scaleX, scaleY);
}

// The search for the first key after the frame relies on the keys being in frame order. Frames
// before the first key take its pose, and those from the last key on take the last one.
Pose Placement::poseOn(int frame) const {
  if (keys.empty()) return pose;
  const auto next =
      std::find_if(keys.begin(), keys.end(), [&](const KeyFrame& k) { return k.frame > frame; });
  if (next == keys.begin()) return next->pose;
  if (next == keys.end()) return keys.back().pose;

  const Pose& from = (next - 1)->pose;
  const Pose& to = next->pose;
  // The divisor is at least 1, as the earlier key is at or before the frame and the next one after
  // it. With keys on frames 1 and 5, frame 2 gives 0.25, which easing turns into 0.15625.
  double t = static_cast<double>(frame - (next - 1)->frame) / (next->frame - (next - 1)->frame);
  if (eased) t = t * t * (3 - 2 * t);
  return {std::lerp(from.x, to.x, t),
          std::lerp(from.y, to.y, t),
          std::lerp(from.rotation, to.rotation, t),
          std::lerp(from.scaleX, to.scaleX, t),
          std::lerp(from.scaleY, to.scaleY, t),
          std::lerp(from.alpha, to.alpha, t)};
}

// Both ends of a span count, and a layer without spans stands on every frame.
bool Layer::standsOn(int frame) const {
  const auto holds = [&](const FrameSpan& span) { return span.first <= frame && frame <= span.last; };
  return spans.empty() || std::any_of(spans.begin(), spans.end(), holds);
}

Scene parseScene(const std::string& text) {
  const json root = json::parse(text);
  Scene scene;
  scene.answers = root.value("answers", scene.answers);
  // Placements refer to definitions by index, so the order of the file must be kept.
  for (const json& clip : root.at("clips")) {
    ClipDefinition& definition = scene.definitions.emplace_back();
    definition.frameCount = clip.value("frameCount", 1);
    definition.rate = clip.value("rate", 1);
    definition.labels = clip.value("labels", definition.labels);
    definition.className = clip.value("class", "");
    if (!clip.contains("layers")) continue;
    for (const json& layer : clip.at("layers")) definition.layers.push_back(layerFrom(layer));
  }
  return scene;
}

}  // namespace latchkey
