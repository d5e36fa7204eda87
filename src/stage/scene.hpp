#pragma once

// A baked scene: the unchanging definitions from which clips are built. See docs/scene-format.md.

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/draw_list.hpp"

namespace latchkey {

/// How a clip stands in its parent: stretched, then turned, then moved.
struct Pose {
  double x = 0;
  double y = 0;
  double rotation = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;

  Matrix toParent() const;
};

struct KeyFrame {
  int frame = 1;
  Pose pose;
};

/// A child clip.
struct Placement {
  /// A clip without a name adds nothing to paths. Unless it has a class, it shows its parent's frame.
  std::string name;
  size_t definition = 0;
  Pose pose;
  /// In frame order. If there are any, they give the pose on every frame of the parent.
  std::vector<KeyFrame> keys;
  bool eased = true;

  Pose poseOn(int frame) const;
};

/// Takes pointer input and draws nothing. Pictures take none.
struct HitArea {
  Rect box;
};

struct TextField {
  Lettering lettering;
  /// With cells, each character is centred in one, `pitch` apart from the origin on, and the rest is cut.
  int cells = 0;
  double pitch = 0;
};

struct FrameSpan {
  int first = 1;
  int last = INT_MAX;

  friend bool operator==(const FrameSpan&, const FrameSpan&) = default;
};

struct Layer {
  std::vector<FrameSpan> spans;
  std::variant<Picture, HitArea, TextField, Placement> content;

  bool standsOn(int frame) const;
};

struct ClipDefinition {
  int frameCount = 1;
  /// How many frames a playing clip moves on at each tick of the timelines.
  int rate = 1;
  std::map<std::string, int> labels;
  /// Names the behaviour that every instance gets, if any. See Stage::defineClass.
  std::string className;
  /// Back to front.
  std::vector<Layer> layers;
};

struct Scene {
  /// The last one is the scene's own clip.
  std::vector<ClipDefinition> definitions;
  /// The values that a player must find, written beside their clues.
  std::map<std::string, std::string> answers;
};

Scene parseScene(const std::string& text);

}  // namespace latchkey
