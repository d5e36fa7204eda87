/*
 * Ends a room through a chain of callbacks: the key fades in, the view closes, the door slides and
 * the visit is left. Two helpers build the stages that come before, a tap that unlocks the view
 * and a lock that hides the key.
 */
#include "puzzles/slide_away.hpp"

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

constexpr Time keyFadesIn = 400ms;
constexpr Time lockOpens = 300ms;

}  // namespace

Step slideAwayExit(const SlideAway& rules) {
  const Step useKey = [rules](const Place& place) {
    Visit& visit = place.visit;
    // ready() is asked first, so a door that is not ready never gets as far as consuming the key.
    if (!rules.ready() || !consumeIfSelected(visit, doorKey)) return;
    visit.stage.lockInput();
    visit.views.retire(rules.door);
    visit.scope.tween(place[rules.picture], {{&Pose::alpha, 1}}, keyFadesIn, [rules, &visit] {
      visit.views.close();
      const Clip door = visit.views.clipOf(rules.door);
      visit.scope.tween(door, {{&Pose::x, rules.toX}}, rules.slide, [rules, &visit] {
        visit.scope.after(rules.handOver, [&visit] {
          visit.stage.unlockInput();
          visit.leave();
        });
      });
    });
  };
  return {closeButton(), conceal(rules.picture), tap(rules.slot, useKey)};
}

Step unlockByTap(View view, Flag opened, std::string spot) {
  return {skipWhen(opened, 3), tap(std::move(spot), {set(opened), unlockHotspot(view), show(3)})};
}

std::vector<Step> keyBehindLock(const KeyBehindLock& rules, const std::function<Step(Step opens)>& lock) {
  // The flag is set before the 300 ms pause, so from then on the first stage already jumps to
  // openFrame when entered.
  const Step opens = {set(rules.open), retire(rules.clue), pause(lockOpens, show(rules.openFrame))};
  return {
      {skipWhen(rules.open, rules.openFrame), showClose(), tap("mc1")},
      {zoomedIn(), lock(opens)},
      {showClose(), pickup("pt1", doorKey, retire(rules.view))},
  };
}

}  // namespace latchkey
