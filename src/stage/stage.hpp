#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.hpp"
#include "platform/events.hpp"
#include "stage/clip.hpp"
#include "stage/schedule.hpp"

namespace latchkey {

/// The tree of clips, with its clock and its pointer. It knows no device: time and input are handed in,
/// and a draw list is handed out.
class Stage {
 public:
  /// Gives the text of a baked scene by its name.
  using Library = std::function<std::string(const std::string&)>;

  explicit Stage(Library library);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage();

  /// Hands in a scene already read, perhaps on another thread, which the next read of `name` takes.
  void offer(const std::string& name, std::shared_ptr<const Scene> scene);
  /// The main timeline: empty until a scene is loaded into it.
  const Clip& root() const { return root_; }
  /// `setUp` gets every clip that the art marks with this class, as soon as it is built.
  void defineClass(const std::string& name, std::function<void(const Clip&)> setUp);

  /// Runs `script` as one pass: scripts that it attaches to frames on show run when it ends. Frame scripts,
  /// handlers and callbacks are all run this way.
  void pass(const Action& script) { pass(script, true); }

  Time now() const { return now_; }
  /// Runs every delay, tween and timeline frame that is due up to `time`, in order, and returns whether any
  /// of them may have changed what the stage shows.
  bool advanceTo(Time time);
  /// When advanceTo next has something to call. Tweens need drawing in between.
  std::optional<Time> nextDue() const;
  bool tweening() const { return schedule_.tweening(); }
  /// No clip plays, and no tween or delay of play is running.
  bool settled() const;

  void press(Point at);
  void move(Point to);
  void release(Point at);
  Point pointer() const { return pointer_; }
  bool showsHandCursor() const;
  /// A finger on a touch screen. Its begin and move go to the clips under it, its end to the listeners.
  void touch(TouchPhase phase, int id, Point at);
  /// Keeps the clip's origin under the pointer until stopDrag, or until the clip is discarded.
  void startDrag(const Clip& clip);
  void stopDrag() { dragged_ = {}; }

  /// The input lock. It does not nest.
  void lockInput() const { root_.setTakesInput(false); }
  void unlockInput() const { root_.setTakesInput(true); }
  bool inputLocked() const { return !root_.takesInput(); }

  /// The clip that a pointer at this point would reach.
  std::optional<Clip> clipAt(Point at) const;
  /// Every clip on show that has a press or click handler, whether or not something covers it.
  std::vector<Clip> armedClips() const;

  /// Every clip on show that has a handler for a touch's begin.
  bool showsTouchControls() const;

  DrawList drawList() const;
  /// Called whenever a pass ends that no other holds, when whatever it changed is done; but not after a
  /// bookkeeping scope's delay, which changes nothing that is shown.
  void afterEachPass(Action watcher) { afterEachPass_ = std::move(watcher); }

 private:
  friend class Clip;
  friend class Scope;
  friend struct Node;

  struct Listener {
    const Scope* owner;
    Gesture gesture;
    Action action;
  };

  struct TouchListener {
    const Scope* owner;
    int key;
    TouchAction action;
  };

  std::shared_ptr<const Scene> readScene(const std::string& name);
  void instantiate(const std::string& className, const Clip& clip);
  void runInThisPass(const Clip& clip);
  void setPlaying(const Clip& clip, bool playing);
  bool isPlaying(const Clip& clip) const;
  bool anyPlaying() const;
  bool ticking() const { return anyPlaying() || !frameListeners_.empty(); }
  std::optional<Time> nextTick() const;
  void tick();
  void followPointer(Point to);
  void dispatch(Gesture gesture, const std::optional<Clip>& target);

  void pass(const Action& script, bool watched);

  Library library_;
  std::map<std::string, std::shared_ptr<const Scene>> offered_;
  /// What empty clips are made of.
  std::shared_ptr<const Scene> blank_;
  std::map<std::string, std::function<void(const Clip&)>> classes_;
  Clip root_;
  /// For each pass under way, innermost last: the clips whose scripts run when it ends.
  std::vector<std::vector<Clip>> passes_;

  /// Counts the gestures, delays and ticks so far.
  long turn_ = 0;
  Time now_{0};
  Time lastTick_{0};
  Schedule schedule_;
  std::vector<Clip> playing_;

  Point pointer_;
  std::optional<Clip> pressed_;
  Clip dragged_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  /// Their gesture means nothing.
  std::vector<std::shared_ptr<Listener>> frameListeners_;
  /// In the order of their first subscription.
  std::vector<std::shared_ptr<TouchListener>> touchEndListeners_;
  Action afterEachPass_;
};

}  // namespace latchkey
