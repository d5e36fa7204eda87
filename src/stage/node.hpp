#pragma once

// The stage's own view of a clip. Nothing outside this folder includes it.

#include <array>
#include <map>

#include "stage/clip.hpp"

namespace latchkey {

class Stage;

struct Node : std::enable_shared_from_this<Node> {
  /// A layer that stands on the current frame, with its instance if it places a clip. A clip added at run
  /// time has no layer and stands on every frame.
  struct Entry {
    const Layer* layer = nullptr;
    std::shared_ptr<Node> child;
  };

  /// Null once the node is discarded.
  Stage* stage = nullptr;
  Node* parent = nullptr;
  std::string name;
  std::shared_ptr<const Scene> scene;
  const ClipDefinition* definition = nullptr;

  long builtInTurn = 0;
  int frame = 1;
  std::map<int, Action> scripts;
  std::map<int, Action> ownScripts;
  /// A script was attached to the current frame and has yet to run.
  bool scriptDue = false;
  /// Back to front.
  std::vector<Entry> entries;

  Pose pose;
  bool visible = true;
  std::optional<Glow> glow;
  std::string text;

  LineStyle lineStyle;
  /// Each begins where the pen was put down.
  std::vector<std::shared_ptr<Stroke>> lines;

  std::array<Action, 4> handlers;
  /// Begin and move.
  std::array<TouchAction, 2> touchHandlers;
  bool handCursor = false;
  bool takesInput = true;

  Clip handle() { return Clip(shared_from_this()); }
  Action& handler(Gesture gesture) { return handlers.at(static_cast<size_t>(gesture)); }

  /// Builds the definition's frame 1 in place of whatever the node held.
  void become(std::shared_ptr<const Scene> from, const ClipDefinition& as);
  /// Moves the playhead and runs the frame's script, unless it is there already.
  void enter(int target);
  void runScript();
  /// Lets go of scripts and handlers, which often hold handles to the node itself.
  void discard();

  int frameNumber(const Frame& target);
  Node* findChild(std::string_view childName) const;
  Matrix toStage() const;
  /// The topmost node at or below this one with a hit area under the point, given in the parent's units.
  Node* hit(Point inParent);
  /// Appends the stage boxes of visible hit areas, and of pictures too if asked.
  void collectBoxes(const Matrix& parentToStage, bool withPictures, std::vector<Rect>& boxes) const;
  void draw(const Matrix& parentToStage, double parentAlpha, DrawList& list) const;

 private:
  bool followsParent() const { return parent != nullptr && name.empty() && definition->className.empty(); }
  void buildFrame();
  void dropChildren();
  void drawText(const TextField& field, const Matrix& toStage, double alpha, DrawList& list) const;
};

}  // namespace latchkey
