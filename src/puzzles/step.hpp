#pragma once

#include <concepts>
#include <initializer_list>
#include <string_view>

#include "shell/visit.hpp"

namespace latchkey {

/// Where a step runs.
struct Place {
  Visit& visit;
  /// The view, room extra or item close-up that the step belongs to.
  Clip view;
  /// The clip whose frame holds the step's controls: the view itself, or a sub-clip in it.
  Clip clip;

  Clip operator[](std::string_view name) const { return clip[name]; }
  Place at(Clip other) const { return {visit, view, std::move(other)}; }
  /// The children prefix1 to prefixN.
  std::vector<Clip> numbered(const std::string& prefix, size_t count) const;
};

/// What rooms are written in. A step is something done at a place: arming a control when a frame is entered,
/// or an effect when the control is used. A braced list of steps is a step that runs them in order, and any
/// lambda that takes a Place is one too.
class Step {
 public:
  /// Returned by a step that has made a progress jump: the rest of its list is not for the new frame.
  enum class Flow { proceed, jumped };

  /// Does nothing.
  Step() = default;
  Step(std::initializer_list<Step> steps);

  template <typename Function>
  requires(!std::same_as<Function, Step> && std::invocable<Function, const Place&>) Step(Function function) {
    if constexpr (std::is_void_v<std::invoke_result_t<Function, const Place&>>) {
      run_ = [function = std::move(function)](const Place& place) {
        function(place);
        return Flow::proceed;
      };
    } else {
      run_ = std::move(function);
    }
  }

  Flow operator()(const Place& place) const { return run_ ? run_(place) : Flow::proceed; }
  /// As a handler or callback.
  Action boundTo(const Place& place) const;

 private:
  std::function<Flow(const Place&)> run_;
};

// Moving the place's clip.

Step show(Frame frame);
Step next();
/// Under the input lock, which the frame where the clip comes to rest must release.
Step playFrom(Frame frame);
/// The progress jump: once `done` holds, on to the next frame, or to the one given.
Step skipWhen(Condition done);
Step skipWhen(Condition done, Frame to);

// Choosing when and where.

Step when(Condition condition, Step step);
Step after(Time delay, Step step);
/// Holds the input lock for the delay, releases it and runs the step.
Step pause(Time delay, Step step);
Step inView(Step step);
Step inParent(Step step);
Step inChild(std::string name, Step step);

// Effects.

Step lock();
Step unlock();
Step set(Flag flag);
Step sound(Effect effect);
Step setVisible(bool visible);
/// Shows or hides the child.
Step visibleWhen(std::string name, Condition condition);
/// Sets the child's alpha to 0, ready for fadeIn.
Step conceal(std::string name);
Step fadeIn(std::string name, Time duration, Step then);
/// Shakes the clip from side to side about `restX` for a third of a second or so, where a press is refused.
/// Input goes on meanwhile; a shake that starts over another still ends at rest.
void shake(Scope& scope, const Clip& clip, double restX);
/// Squashes the clip down onto its origin under a press, and lets it spring back.
void pressIn(Scope& scope, const Clip& clip);

}  // namespace latchkey
