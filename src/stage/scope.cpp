/*
 * Turns a scope's requests into entries that the stage holds: timed ones go into its schedule,
 * listeners into one of three vectors, each marked with the scope's address as its owner. No
 * action runs here; the stage calls them later, as its clock advances or input arrives. The owner
 * mark is how a listener is found again when it is replaced, and how cancel, which the destructor
 * calls, finds everything the scope started.
 */
#include "stage/scope.hpp"

#include <algorithm>

#include "stage/stage.hpp"

namespace latchkey {

void Scope::after(Time delay, Action action) {
  stage_.schedule_.add({.owner = this, .due = stage_.now() + delay, .action = std::move(action)});
}

void Scope::every(Time period, Action action) {
  // The first run comes one whole period from now, not at once.
  stage_.schedule_.add(
      {.owner = this, .due = stage_.now() + period, .period = period, .action = std::move(action)});
}

void Scope::tween(const Clip& clip, const std::vector<Goal>& goals, Time duration, Action done,
                  Easing easing) {
  // The clip's pose and the clock are read now, at the call, so changes made to the clip later do
  // not alter where the tween starts.
  stage_.schedule_.add({.owner = this,
                        .due = stage_.now() + duration,
                        .action = std::move(done),
                        .tween = Schedule::Tween{clip, clip.pose(), goals, stage_.now(), easing}});
}

void Scope::glide(const Clip& clip, Point to, Time duration, Action done, Easing easing) {
  tween(clip, {{&Pose::x, to.x}, {&Pose::y, to.y}}, duration, std::move(done), easing);
}

void Scope::glide(const Clip& clip, Point via, Point to, Time duration, Action done, Easing easing) {
  // A quadratic curve is at from/4 + control/2 + to/4 halfway, which is solved here for the
  // control point. From x 0 to 100 via 80, the control is 160 - 50 = 110, and the middle is 0 + 55
  // + 25 = 80.
  const Point from = clip.position();
  // The curve's middle point lies halfway between its ends and its control point.
  const Point control{2 * via.x - (from.x + to.x) / 2, 2 * via.y - (from.y + to.y) / 2};
  stage_.schedule_.add(
      {.owner = this,
       .due = stage_.now() + duration,
       .action = std::move(done),
       .tween = Schedule::Tween{
           clip, clip.pose(), {{&Pose::x, to.x}, {&Pose::y, to.y}}, stage_.now(), easing, control}});
}

void Scope::eachFrame(Action action) {
  // The erased listener may be the one now running; Stage::tick holds a shared pointer to it
  // during the call, so its action outlives this.
  std::erase_if(stage_.frameListeners_, [&](const auto& l) { return l->owner == this; });
  if (!action) return;
  // This must come before the push, since ticking() counts frame listeners. With an old lastTick_
  // the first frame would be due at once instead of at the next place on the grid.
  if (!stage_.ticking()) stage_.lastTick_ = stage_.now();
  stage_.frameListeners_.push_back(
      std::make_shared<Stage::Listener>(Stage::Listener{this, Gesture::move, std::move(action)}));
}

void Scope::listen(Gesture gesture, Action listener) {
  // A replaced listener is added anew at the end, so it loses its place in the order, unlike one
  // for a touch's end.
  std::erase_if(stage_.listeners_, [&](const auto& l) { return l->owner == this && l->gesture == gesture; });
  if (!listener) return;
  stage_.listeners_.push_back(
      std::make_shared<Stage::Listener>(Stage::Listener{this, gesture, std::move(listener)}));
}

void Scope::listenTouchEnd(int key, TouchAction listener) {
  auto& all = stage_.touchEndListeners_;
  const auto mine = [&](const auto& l) { return l->owner == this && l->key == key; };
  if (!listener) {
    std::erase_if(all, mine);
  } else if (const auto known = std::find_if(all.begin(), all.end(), mine); known != all.end()) {
    (*known)->action = std::move(listener);
  } else {
    all.push_back(
        std::make_shared<Stage::TouchListener>(Stage::TouchListener{this, key, std::move(listener)}));
  }
}

// Erasing drops the last lasting reference to each listener, so a dispatch or tick under way finds
// its weak pointer empty and skips it. The scope can be used again afterwards.
void Scope::cancel() {
  stage_.schedule_.cancel(this);
  std::erase_if(stage_.listeners_, [&](const auto& listener) { return listener->owner == this; });
  std::erase_if(stage_.frameListeners_, [&](const auto& listener) { return listener->owner == this; });
  std::erase_if(stage_.touchEndListeners_, [&](const auto& listener) { return listener->owner == this; });
}

}  // namespace latchkey
