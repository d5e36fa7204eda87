#include <algorithm>
#include <memory>
#include <vector>

#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {
namespace {

/// A planet button on this frame has all six of its pips lit, and takes no more presses.
constexpr int allPipsLit = 7;

/// The planet panel: each press of a button lights its next pip and counts towards the entry; a press that
/// strays from the answer puts out every pip at once, and a button whose six are lit takes no more. The
/// whole answer, once the gate holds, runs `opens`.
Step planetPanel(std::vector<int> answer, Condition gate, Step opens) {
  return [answer = std::move(answer), gate = std::move(gate), opens = std::move(opens)](const Place& place) {
    const auto entry = std::make_shared<std::vector<int>>();
    const std::vector<Clip> buttons = place.numbered("b", 5);
    for (size_t k = 0; k < buttons.size(); ++k) {
      buttons[k].onClick([=, button = buttons[k], number = static_cast<int>(k) + 1] {
        if (button.frame() >= allPipsLit) return;
        button.showNext();
        entry->push_back(number);
        if (*entry == answer && gate()) {
          opens(place);
          return;
        }
        const bool onTheWay =
            entry->size() <= answer.size() && std::equal(entry->begin(), entry->end(), answer.begin());
        if (onTheWay) return;
        for (const Clip& other : buttons) other.show(1);
        entry->clear();
      });
    }
  };
}

}  // namespace

// The night-clock room. Two nocturnals are fixed to the door: each sight arm must rest on the lit star of
// its disc, both at once. Under them, the planet panel wants the almanac on the desk: for each of six
// nights, the five planets in the order in which they rose, one pip a press. Its compartment gives a cog
// for the bare arbor behind the door's clockwork hatch, which winds a star wheel up out of the clockwork;
// on the night-clock's face the star wheel opens the pendulum case on the door key.
void nightClockRoom(Room& room) {
  constexpr View almanac{1}, nightClock{2}, door{3};
  constexpr Item cog{176}, starWheel{181};
  const Flag almanacRead, armsSet, planetsRisen;
  const Condition wheelStillThere = !room.taken(starWheel);

  room.view(almanac).open(set(almanacRead));

  room.view(nightClock)
      .closed(visibleWhen("n1", room.used(starWheel)))
      .stages({
          when(!room.taken(doorKey), tap("mc1")),
          {use("mc2", starWheel, show(3)), backTo("Down_btn", 1)},
          {closeButton(), pickup("pt1", doorKey, retire(nightClock))},
      });

  const Step planetsOpen = {set(planetsRisen), retire(almanac), pause(300ms, show("a4"))};
  room.view(door)
      .closed(skipWhen(armsSet, 4))
      .open({skipWhen(room.taken(starWheel), "a3"),
             inChild("dor",
                     stages({
                         twoDialLock({.solved = armsSet, .openFrame = 2}),
                         {skipWhen(planetsRisen, "a4"), showClose(), tap("mc1", show("a3")),
                          tap("mc2", show("a5"))},
                         {hideClose(), backTo("Down_btn1", "a2"),
                          planetPanel(room.numbers("risings"), almanacRead, planetsOpen)},
                         {showClose(), when(wheelStillThere, tap("mc4", show("a5"))), pickup("pt1", cog)},
                         {hideClose(), when(wheelStillThere, tap("mc3", show("a6"))),
                          backTo("Down_btn2", "a2"), visibleWhen("n1", room.used(cog)),
                          visibleWhen("n2", room.used(cog) && wheelStillThere)},
                         {useAndReveal("mc6", cog, {"d2", 400ms}), hideClose(), backTo("Down_btn3", "a5")},
                         {hideClose(), backTo("Down_btn4", "a5"), pickup("pt2", starWheel)},
                     }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}))
      .on("a4", {});
}

}  // namespace latchkey
