/*
 * Builds the steps that rooms are composed of, as closures that do nothing until called with a
 * place. A list runs in order and ends at the first step that reports a jump. The wrappers for a
 * condition, view, parent or child pass that report on, so a jump inside them ends the outer list
 * too. Steps put off by a delay or a tween report proceed at once, and a jump they make later
 * cannot end the list.
 */
#include "puzzles/step.hpp"

#include <array>

namespace latchkey {
namespace {

Step jumpWhen(Condition done, Step move) {
  return [=](const Place& place) {
    if (!done()) return Step::Flow::proceed;
    // The move's own result is dropped: show and next report proceed, yet the list has to end
    // here.
    move(place);
    return Step::Flow::jumped;
  };
}

}  // namespace

std::vector<Clip> Place::numbered(const std::string& prefix, size_t count) const {
  std::vector<Clip> clips;
  for (size_t number = 1; number <= count; ++number) clips.push_back(clip[prefix + std::to_string(number)]);
  return clips;
}

Step::Step(std::initializer_list<Step> steps)
    : run_([steps = std::vector(steps)](const Place& place) {
        for (const Step& step : steps) {
          if (step(place) == Flow::jumped) return Flow::jumped;
        }
        return Flow::proceed;
      }) {}

Action Step::boundTo(const Place& place) const {
  // Step and place are copied because the callback can outlive the caller's own. The visit inside
  // the place stays a reference and must still exist when the callback runs.
  return [step = *this, place] { step(place); };
}

Step show(Frame frame) {
  return [=](const Place& place) { place.clip.show(frame); };
}

Step next() {
  return [](const Place& place) { place.clip.showNext(); };
}

Step playFrom(Frame frame) {
  return {lock(), [=](const Place& place) { place.clip.playFrom(frame); }};
}

Step skipWhen(Condition done) { return jumpWhen(done, next()); }

Step skipWhen(Condition done, Frame to) { return jumpWhen(done, show(to)); }

Step when(Condition condition, Step step) {
  return [=](const Place& place) { return condition() ? step(place) : Step::Flow::proceed; };
}

Step after(Time delay, Step step) {
  return [=](const Place& place) { place.visit.scope.after(delay, step.boundTo(place)); };
}

// The unlock comes before the step, so a step that takes the lock itself, as playFrom does, still
// holds it afterwards.
Step pause(Time delay, Step step) { return {lock(), after(delay, {unlock(), step})}; }

Step inView(Step step) {
  return [=](const Place& place) { return step(place.at(place.view)); };
}

Step inParent(Step step) {
  return [=](const Place& place) { return step(place.at(place.clip.parent())); };
}

Step inChild(std::string name, Step step) {
  return [name = std::move(name), step](const Place& place) { return step(place.at(place[name])); };
}

Step lock() {
  return [](const Place& place) { place.visit.stage.lockInput(); };
}

Step unlock() {
  return [](const Place& place) { place.visit.stage.unlockInput(); };
}

Step set(Flag flag) {
  return [=](const Place&) { flag.set(); };
}

Step sound(Effect effect) {
  return [=](const Place& place) { place.visit.sound.play(effect); };
}

Step setVisible(bool visible) {
  return [=](const Place& place) { place.clip.setVisible(visible); };
}

Step visibleWhen(std::string name, Condition condition) {
  return [name = std::move(name), condition](const Place& place) { place[name].setVisible(condition()); };
}

Step conceal(std::string name) {
  return [name = std::move(name)](const Place& place) { place[name].set(&Pose::alpha, 0); };
}

Step fadeIn(std::string name, Time duration, Step then) {
  return [name = std::move(name), duration, then](const Place& place) {
    place.visit.scope.tween(place[name], {{&Pose::alpha, 1}}, duration, then.boundTo(place));
  };
}

namespace {

// Each call tweens to one offset and its callback starts the next. With restX 100 the clip goes to
// 109, 91, 106, 97 and 100, five tweens of 70 ms. The goals count from restX and not from the
// clip's present x, so a shake begun in mid-swing does not shift the resting place.
void swingFrom(Scope& scope, const Clip& clip, double restX, size_t swing) {
  constexpr std::array swings{9.0, -9.0, 6.0, -3.0, 0.0};
  if (swing == swings.size()) return;
  scope.tween(
      clip, {{&Pose::x, restX + swings.at(swing)}}, 70ms,
      [&scope, clip, restX, swing] { swingFrom(scope, clip, restX, swing + 1); }, Easing::linear);
}

}  // namespace

void shake(Scope& scope, const Clip& clip, double restX) { swingFrom(scope, clip, restX, 0); }

void pressIn(Scope& scope, const Clip& clip) {
  scope.tween(clip, {{&Pose::scaleX, 1.05}, {&Pose::scaleY, .86}}, 80ms, [&scope, clip] {
    scope.tween(clip, {{&Pose::scaleX, 1}, {&Pose::scaleY, 1}}, 160ms);
  });
}

}  // namespace latchkey
