/*
 * Drives a tree of clips with the times and input that the caller hands in. advanceTo moves the
 * clock from one due moment to the next and runs a scheduled task or a timeline tick at each.
 * Pointer gestures go to the clip under the point, then to its ancestors, then to the scopes'
 * listeners. Handlers and callbacks run through pass, which holds back newly attached frame
 * scripts until the running code has ended. As such code may discard clips or end listeners, the
 * loops that call it walk over copies, with listeners held weakly.
 */
#include "stage/stage.hpp"

#include <algorithm>
#include <utility>

#include "stage/node.hpp"

namespace latchkey {
namespace {

// An invisible node hides its whole subtree, so the search stops there whatever its children have.
bool showsTouchBegin(const Node& node) {
  if (!node.visible) return false;
  if (node.touchHandlers.at(static_cast<size_t>(TouchPhase::begin))) return true;
  return std::any_of(node.entries.begin(), node.entries.end(),
                     [](const Node::Entry& entry) { return entry.child && showsTouchBegin(*entry.child); });
}

void collectArmed(Node& node, std::vector<Clip>& found) {
  if (!node.visible) return;
  if (node.handler(Gesture::press) || node.handler(Gesture::click)) found.push_back(node.handle());
  for (const Node::Entry& entry : node.entries) {
    if (entry.child) collectArmed(*entry.child, found);
  }
}

}  // namespace

Stage::Stage(Library library)
    : library_(std::move(library)),
      blank_(std::make_shared<const Scene>(Scene{.definitions = {ClipDefinition{}}})) {
  root_.node_->stage = this;
  root_.node_->become(blank_, blank_->definitions.back());
}

// This runs before any member is destroyed, so the stage's lists still exist while the tree is
// taken down.
Stage::~Stage() { root_.node_->discard(); }

void Stage::offer(const std::string& name, std::shared_ptr<const Scene> scene) {
  offered_[name] = std::move(scene);
}

std::shared_ptr<const Scene> Stage::readScene(const std::string& name) {
  // An offered scene serves one read only; the next read of the same name parses the library's
  // text.
  if (const auto offered = offered_.find(name); offered != offered_.end()) {
    std::shared_ptr<const Scene> scene = std::move(offered->second);
    offered_.erase(offered);
    return scene;
  }
  return std::make_shared<const Scene>(parseScene(library_(name)));
}

void Stage::defineClass(const std::string& name, std::function<void(const Clip&)> setUp) {
  classes_[name] = std::move(setUp);
}

void Stage::instantiate(const std::string& className, const Clip& clip) {
  const auto setUp = classes_.find(className);
  if (setUp == classes_.end()) throw ArtError("\"" + clip.path() + "\" has the unknown class " + className);
  setUp->second(clip);
}

// Each call puts a list on passes_, which runInThisPass fills while the script runs. The list is
// taken off again before its clips' scripts run, each in a pass of its own, so scripts that those
// attach are handled the same way.
void Stage::pass(const Action& script, bool watched) {
  passes_.emplace_back();
  try {
    script();
  } catch (...) {
    // Without this, passes_ would never be empty again, and later scripts would wait for a pass
    // that has already failed.
    passes_.pop_back();
    throw;
  }
  const std::vector<Clip> due = std::move(passes_.back());
  passes_.pop_back();
  for (const Clip& clip : due) {
    // The flag is read just before each run, as an earlier script in the list may have changed it.
    if (clip.node_->scriptDue) pass([&] { clip.node_->runScript(); });
  }
  if (passes_.empty() && watched && afterEachPass_) {
    // A copy, because the watcher may call afterEachPass and so replace itself while it runs.
    const Action watcher = afterEachPass_;
    watcher();
  }
}

void Stage::runInThisPass(const Clip& clip) {
  clip.node_->scriptDue = true;
  if (passes_.empty()) {
    pass([&] { clip.node_->runScript(); });
  } else {
    passes_.back().push_back(clip);
  }
}

void Stage::setPlaying(const Clip& clip, bool playing) {
  // Clips that have died are swept out here too. A clip set playing again moves to the end of the
  // order.
  std::erase_if(playing_, [&](const Clip& other) { return other == clip || !other.alive(); });
  if (!playing) return;
  if (!ticking()) lastTick_ = now_;
  playing_.push_back(clip);
}

bool Stage::isPlaying(const Clip& clip) const {
  return clip.alive() && std::find(playing_.begin(), playing_.end(), clip) != playing_.end();
}

bool Stage::anyPlaying() const {
  return std::any_of(playing_.begin(), playing_.end(), std::mem_fn(&Clip::alive));
}

std::optional<Time> Stage::nextTick() const {
  // At 30 frames a second, a last tick at 34 gives index 34 * 30 / 1000 + 1 = 2, and the next tick
  // at 2029 / 30 = 67; the one after comes at 100.
  if (!ticking()) return std::nullopt;
  // Ticks lie on a fixed grid, so that rounding to milliseconds never adds up.
  const auto index = lastTick_.count() * timelineFramesPerSecond / 1000 + 1;
  // Rounding up is needed for progress: frame 1 rounded down to 33 would give index 1 again, and
  // advanceTo would never get past it.
  return Time((index * 1000 + timelineFramesPerSecond - 1) / timelineFramesPerSecond);
}

void Stage::tick() {
  lastTick_ = now_;
  const std::vector<Clip> playing = playing_;
  for (const Clip& clip : playing) {
    // A clip may move several frames in one tick. Whether it plays is asked before each step,
    // since entering a frame may stop or discard it.
    for (int step = 0; isPlaying(clip) && step < clip.node_->definition->rate; ++step) {
      // Frames count from 1: of 10 frames, 3 leads to 4, and 10 leads back to 1.
      clip.node_->enter(clip.frame() % clip.frameCount() + 1);
    }
  }
  // A listener may end itself or any other.
  const std::vector<std::weak_ptr<Listener>> listeners(frameListeners_.begin(), frameListeners_.end());
  for (const std::weak_ptr<Listener>& weak : listeners) {
    if (const auto listener = weak.lock()) pass(listener->action);
  }
}

std::optional<Time> Stage::nextDue() const {
  const std::optional<Time> task = schedule_.nextDue();
  const std::optional<Time> frame = nextTick();
  return task && frame ? std::min(task, frame) : task ? task : frame;
}

bool Stage::advanceTo(Time time) {
  bool shown = schedule_.tweening();
  // The next due time is asked for anew each round, because what just ran may have started or
  // cancelled something.
  for (std::optional<Time> due = nextDue(); due && *due <= time; due = nextDue()) {
    ++turn_;
    now_ = std::max(now_, *due);
    // Tweens are posed first, so that the code called next sees clips where they belong at this
    // moment.
    schedule_.poseTweens(now_);
    // When a task and a tick fall due together, the task goes first; the tick is still due and
    // follows in a later round.
    if (schedule_.nextDue() != due) {
      shown = true;
      tick();
    } else {
      // This must be asked before takeNext removes the task. The action may be empty, as for a
      // tween without a `done`.
      const bool shows = schedule_.nextShows();
      shown = shown || shows;
      if (const Action action = schedule_.takeNext()) pass(action, shows);
    }
  }
  now_ = std::max(now_, time);
  schedule_.poseTweens(now_);
  return shown;
}

bool Stage::settled() const { return !anyPlaying() && !schedule_.busy(); }

void Stage::press(Point at) {
  // A dragged clip moves before the hit test, which therefore sees it in its new place.
  followPointer(at);
  pressed_ = clipAt(at);
  dispatch(Gesture::press, pressed_);
}

void Stage::move(Point to) {
  followPointer(to);
  dispatch(Gesture::move, clipAt(to));
}

void Stage::release(Point at) {
  followPointer(at);
  const std::optional<Clip> target = clipAt(at);
  // A click needs press and release on the same clip. Two empty optionals compare equal, so the
  // target is tested as well. pressed_ is cleared before any handler runs.
  const bool clicked = std::exchange(pressed_, std::nullopt) == target && target;
  dispatch(Gesture::release, target);
  if (clicked) dispatch(Gesture::click, target);
}

void Stage::followPointer(Point to) {
  pointer_ = to;
  // A pose is relative to the parent, so the stage point is mapped into the parent's space.
  // Without a parent nothing moves.
  if (const Node* parent = dragged_.node_->parent) dragged_.moveTo(parent->toStage().inverse().map(to));
}

void Stage::startDrag(const Clip& clip) {
  dragged_ = clip;
  followPointer(pointer_);
}

void Stage::dispatch(Gesture gesture, const std::optional<Clip>& target) {
  if (inputLocked()) return;
  ++turn_;
  // The route is fixed first: a handler may discard any clip on it, or end any listener.
  std::vector<Clip> route;
  for (Node* node = target ? target->node_.get() : nullptr; node != nullptr; node = node->parent) {
    route.push_back(node->handle());
  }
  const std::vector<std::weak_ptr<Listener>> listeners(listeners_.begin(), listeners_.end());

  for (const Clip& clip : route) {
    // The handler is copied, so it may replace itself while it runs.
    if (const Action handler = clip.node_->handler(gesture)) pass(handler);
  }
  for (const std::weak_ptr<Listener>& weak : listeners) {
    if (const auto listener = weak.lock(); listener && listener->gesture == gesture) pass(listener->action);
  }
}

void Stage::touch(TouchPhase phase, int id, Point at) {
  if (inputLocked()) return;
  ++turn_;
  if (phase == TouchPhase::end) {
    // A listener may end itself or any other, and one ended before its turn is not called.
    const std::vector<std::weak_ptr<TouchListener>> listeners(touchEndListeners_.begin(),
                                                              touchEndListeners_.end());
    for (const std::weak_ptr<TouchListener>& weak : listeners) {
      if (const auto listener = weak.lock()) {
        // listenTouchEnd assigns a new action to this same listener, perhaps from inside the call,
        // so a copy is run. With no clip involved, the stage point stands in for the clip's own as
        // well.
        const TouchAction action = listener->action;
        pass([&] { action({id, at, at}); });
      }
    }
    return;
  }
  const std::optional<Clip> target = clipAt(at);
  std::vector<Clip> route;
  for (Node* node = target ? target->node_.get() : nullptr; node != nullptr; node = node->parent) {
    route.push_back(node->handle());
  }
  for (const Clip& clip : route) {
    const TouchAction handler = clip.node_->touchHandlers.at(static_cast<size_t>(phase));
    if (!handler || !clip.alive()) continue;
    // Worked out for each clip just before its call, since an earlier handler may have moved it.
    const Point inClip = clip.node_->toStage().inverse().map(at);
    pass([&] { handler({id, at, inClip}); });
  }
}

bool Stage::showsTouchControls() const { return showsTouchBegin(*root_.node_); }

std::optional<Clip> Stage::clipAt(Point at) const {
  Node* node = stageRect.contains(at) ? root_.node_->hit(at) : nullptr;
  return node != nullptr ? std::optional(node->handle()) : std::nullopt;
}

bool Stage::showsHandCursor() const {
  // Where no clip is hit, the root alone decides.
  for (const Node* node = clipAt(pointer_).value_or(root_).node_.get(); node != nullptr;
       node = node->parent) {
    if (node->handCursor) return true;
  }
  return false;
}

std::vector<Clip> Stage::armedClips() const {
  std::vector<Clip> found;
  collectArmed(*root_.node_, found);
  return found;
}

DrawList Stage::drawList() const {
  DrawList list;
  root_.node_->draw({}, 1, list);
  return list;
}

}  // namespace latchkey
