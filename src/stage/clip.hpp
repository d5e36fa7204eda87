#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stage/scene.hpp"

namespace latchkey {

struct Node;

using Action = std::function<void()>;

/// A frame by number, counted from 1, or by label.
using Frame = std::variant<int, std::string>;

/// The art lacks a name, label or frame that the code asked for. The message gives the whole path.
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A click is a press and a release on the same clip.
enum class Gesture { press, move, release, click };

/// One finger on a touch screen.
struct Touch {
  int id = 0;
  /// In stage units.
  Point at;
  /// In the units of the clip whose handler runs; for a touch's end, which no clip hears, the stage's.
  Point inClip;
};
using TouchAction = std::function<void(const Touch&)>;
enum class TouchPhase { begin, move, end };

/// A handle to a clip on the stage; copies name the same clip.
///
/// A clip is discarded when its parent leaves the frames that hold it. Its handles stay safe: they change
/// nothing, and their children are discarded clips too. So a late callback needs no guard.
class Clip {
 public:
  /// A discarded clip.
  Clip();

  bool alive() const;
  /// Whether one and the same gesture, delay or tick built this clip and its parent.
  bool builtWithParent() const;
  const std::string& name() const;
  /// The names from the main timeline down, such as "dor2.dor.m1".
  std::string path() const;
  Clip parent() const;
  /// The child of that name, or the descendant at a dotted path. Throws ArtError if there is none.
  Clip operator[](std::string_view path) const;
  std::optional<Clip> find(std::string_view path) const;
  /// Whether `other` is this clip or lies inside it.
  bool holds(const Clip& other) const;

  /// Makes this clip the named scene's clip, on its frame 1 and without frame scripts.
  void load(const std::string& sceneName) const;
  /// Builds the named scene's clip as a new child in front of the others, where it stays whatever frames this
  /// clip shows, until it is removed or this clip is discarded.
  Clip add(const std::string& sceneName, std::string childName) const;
  /// A new child with nothing in it, in front of the others, for code to draw in or add to. Like one that add
  /// makes, it stays until it is removed.
  Clip addEmpty(std::string childName) const;
  /// Discards a child that add or addEmpty made. The art's own children are left to their frames.
  void remove() const;
  /// A value that the clip's scene keeps beside its clue. Throws ArtError if there is none.
  std::string answer(const std::string& name) const;

  // The timeline. A move builds the new frame's children and runs its script before it returns; a move to
  // the frame already shown runs nothing. A clip holds still unless it is told to play.

  int frame() const;
  int frameCount() const;
  /// The last label at or before the current frame.
  std::string label() const;
  void show(const Frame& frame) const;
  /// These two stop at the ends of the timeline.
  void showNext() const;
  void showPrevious() const;
  /// A playing clip loops unless a frame script stops it.
  void play() const;
  void playFrom(const Frame& frame) const;
  void stop() const;
  /// Sets the frame's one script. If the clip shows that frame now, it runs when the calling script ends.
  void onFrame(const Frame& frame, Action script) const;
  /// A script of the clip's own, as a clip class gives it: it runs on entering the frame, before the one that
  /// onFrame sets, which does not replace it.
  void onOwnFrame(const Frame& frame, Action script) const;

  // The look.

  const Pose& pose() const;
  /// For example set(&Pose::alpha, 0). A rotation is kept in the range above -180 up to 180.
  void set(double Pose::*property, double value) const;
  Point position() const { return {pose().x, pose().y}; }
  /// Where the clip's origin lies on the stage.
  Point positionOnStage() const;
  void moveTo(Point position) const;
  bool visible() const;
  void setVisible(bool visible) const;
  void setGlow(std::optional<Glow> glow) const;
  const std::string& text() const;
  void setText(std::string text) const;
  // Lines drawn by code, in the clip's own units, with round ends and joins. They lie in front of the clip's
  // own pictures and behind its children (where the art sets a picture in front of a child, they lie just
  // behind the first child), take the clip's glow as its pictures do, and take no input.

  /// For the lines drawn from now on.
  void lineStyle(LineStyle style) const;
  /// Starts a new line there.
  void lineMoveTo(Point to) const;
  /// Draws on from the last point, or from the origin if there is none.
  void lineTo(Point to) const;
  /// Removes every line; the style stays.
  void clearLines() const;

  /// The place among everything its parent shows, 0 at the back.
  size_t depth() const;
  void setDepth(size_t depth) const;
  void raise() const { setDepth(SIZE_MAX); }

  /// Around its pictures and hit areas, in stage units.
  Rect bounds() const;
  bool overlaps(const Clip& other) const { return bounds().overlaps(other.bounds()); }
  /// The visible hit areas in and below the clip, each as its bounding box on the stage.
  std::vector<Rect> hitAreas() const;

  // Input. A gesture goes to the topmost hit area's clip and then to each of its ancestors. A hidden clip
  // takes none; one at alpha 0 does.

  /// Sets the gesture's one handler, so arming twice does no harm. Presses and clicks bring the hand cursor.
  void on(Gesture gesture, Action handler) const;
  void onPress(Action handler) const { on(Gesture::press, std::move(handler)); }
  void onClick(Action handler) const { on(Gesture::click, std::move(handler)); }
  /// Sets the phase's one handler for a finger that begins or moves over the clip. A touch goes to the
  /// topmost hit area's clip under the finger and then to its ancestors; its end goes only to the stage's
  /// listeners (Scope::listenTouchEnd). An empty action removes the handler.
  void onTouch(TouchPhase phase, TouchAction handler) const;
  /// Removes every handler, also those of touches, and the hand cursor.
  void disarm() const;
  void setHandCursor(bool hand) const;
  /// While off, input passes through the clip and everything in it.
  void setTakesInput(bool takesInput) const;
  bool takesInput() const;

  friend bool operator==(const Clip&, const Clip&) = default;

 private:
  friend class Stage;
  friend struct Node;

  explicit Clip(std::shared_ptr<Node> node) : node_(std::move(node)) {}

  std::shared_ptr<Node> node_;
};

}  // namespace latchkey
