#include <algorithm>

#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"

namespace latchkey {
namespace {

constexpr Time halfPulse = 100ms;

constexpr int unlit = 1;
constexpr int lit = 2;

/// A knob lights up, swells a little and settles, under the input lock. Once the lock is open the stage holds
/// still for 400 ms more, and then shows the chest's open lid.
Step pulse(Condition solved) {
  return [solved](const Place& place) {
    const Clip knob = place.clip;
    Scope& scope = place.visit.scope;
    const Place chest = place.at(knob.parent());
    place.visit.stage.lockInput();
    knob.show(lit);
    scope.tween(knob, {{&Pose::scaleX, 1.1}, {&Pose::scaleY, 1.1}}, halfPulse, [=, &scope] {
      scope.tween(knob, {{&Pose::scaleX, 1}, {&Pose::scaleY, 1}}, halfPulse, [=] {
        knob.show(unlit);
        if (solved()) {
          Step{showClose(), pause(400ms, show(3))}(chest);
        } else {
          chest.visit.stage.unlockInput();
        }
      });
    });
  };
}

/// One hollow of the door takes either scarab, and counts as filled by the mark of `slotMark`.
Step hollow(const std::string& spot, const std::string& picture, Item slotMark, Condition filled,
            const std::vector<Item>& fits) {
  const Step fill = [=](const Place& place) {
    Inventory& inventory = place.visit.inventory;
    const std::optional<Item> chosen = inventory.selected();
    if (!chosen || std::find(fits.begin(), fits.end(), *chosen) == fits.end()) return;
    place.visit.marks.used.insert(slotMark);
    inventory.remove(*chosen);
    reveal({picture, 400ms}, next())(place);
  };
  return {skipWhen(std::move(filled)), conceal(picture), tap(spot, fill)};
}

}  // namespace

// The gate hall. One bronze scarab lies in the urn; the other is shut in the offering chest, whose sun and
// water knobs open it in the order in which the priests of the stela carry their signs. A scarab fits the
// hollow in each leaf of the door, and then the door opens at a touch.
void gateHall(Room& room) {
  constexpr View urn{1}, stela{2}, chest{3}, door{4};
  constexpr Item scarab{68}, secondScarab{69};
  const Flag stelaSeen, solved;

  room.view(urn).open(pickup("pt1", scarab, retire(urn)));
  room.view(stela).open(set(stelaSeen));

  room.view(chest).stages({
      {skipWhen(solved, 3), tap("rc")},
      {zoomedIn(), pressSequence({
                       .buttons = 2,
                       .answer = room.numbers("order"),
                       .gates = stelaSeen,
                       .feedback = pulse(solved),
                       .tail = {set(solved), retire(stela)},
                   })},
      pickup("pt1", secondScarab, retire(chest)),
  });

  // The hollows fill left first, whichever scarab goes in; the door's look in the room follows them.
  const Step goThrough = [=](const Place& place) {
    place.visit.views.retire(door);
    place.visit.views.release();
    place.visit.sound.play(Effect::door);
    place.visit.leave();
  };
  room.view(door)
      .closed({skipWhen(room.used(secondScarab), 4), skipWhen(room.used(scarab), 3)})
      .stages({
          hollow("mc1", "s1", scarab, room.used(scarab), {scarab, secondScarab}),
          hollow("mc2", "s2", secondScarab, room.used(secondScarab), {scarab, secondScarab}),
          tap("mc3", goThrough),
      });
}

}  // namespace latchkey
