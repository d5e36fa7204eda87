/*
 * Keeps tasks sorted by due time, so the next one is at the front. Delays, intervals and tweens
 * share the list; a tween's task falls due when its motion ends.
 */
#include "stage/schedule.hpp"

#include <algorithm>
#include <cmath>

namespace latchkey {

// A new tween takes its properties over from older tweens of the same clip. An older one left
// without goals is removed along with its action, which then never runs. Tasks due at the same
// time keep the order in which they were added.
void Schedule::add(Task task) {
  if (task.tween) {
    const std::vector<Goal>& taken = task.tween->goals;
    const auto isTaken = [&](const Goal& old) {
      return std::any_of(taken.begin(), taken.end(),
                         [&](const Goal& g) { return g.property == old.property; });
    };
    for (Task& other : tasks_) {
      if (other.tween && other.tween->clip == task.tween->clip) std::erase_if(other.tween->goals, isTaken);
    }
    std::erase_if(tasks_, [](const Task& other) { return other.tween && other.tween->goals.empty(); });
  }
  const auto later =
      std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.due > task.due; });
  tasks_.insert(later, std::move(task));
}

void Schedule::cancel(const Scope* owner) {
  std::erase_if(tasks_, [&](const Task& task) { return task.owner == owner; });
}

std::optional<Time> Schedule::nextDue() const {
  return tasks_.empty() ? std::nullopt : std::optional(tasks_.front().due);
}

// The list must not be empty. A repeat counts from the due time, not from the present: due 100
// with period 40 gives 140, however late the call.
Action Schedule::takeNext() {
  Task task = std::move(tasks_.front());
  tasks_.erase(tasks_.begin());
  Action action = task.action;
  if (task.period) {
    task.due += *task.period;
    add(std::move(task));
  }
  return action;
}

bool Schedule::nextShows() const {
  return tasks_.empty() || tasks_.front().owner->role() != Scope::Role::bookkeeping;
}

void Schedule::poseTweens(Time now) const {
  for (const Task& task : tasks_) {
    if (!task.tween) continue;
    const Tween& tween = *task.tween;
    // Testing the due time first also avoids dividing by zero when a tween has no length.
    double t = now >= task.due ? 1 : (now - tween.start) * 1.0 / (task.due - tween.start);
    if (tween.easing == Easing::quadraticOut) t = 1 - (1 - t) * (1 - t);
    for (const Goal& goal : tween.goals) {
      const double from = tween.from.*goal.property;
      double value = std::lerp(from, goal.value, t);
      if (tween.control && (goal.property == &Pose::x || goal.property == &Pose::y)) {
        const double bend = goal.property == &Pose::x ? tween.control->x : tween.control->y;
        // Halfway from 0 to 0 with a bend of 100, the value is 50.
        value = (1 - t) * (1 - t) * from + 2 * (1 - t) * t * bend + t * t * goal.value;
      }
      tween.clip.set(goal.property, value);
    }
  }
}

bool Schedule::tweening() const {
  return std::any_of(tasks_.begin(), tasks_.end(), [](const Task& task) { return task.tween.has_value(); });
}

// Repeating tasks do not count, since they would keep the stage busy until cancelled.
bool Schedule::busy() const {
  return std::any_of(tasks_.begin(), tasks_.end(), [](const Task& task) {
    return !task.period && task.owner->role() == Scope::Role::play;
  });
}

}  // namespace latchkey
