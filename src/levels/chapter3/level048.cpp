#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"

namespace latchkey {
namespace {

constexpr Time beforeTheFirst = 100ms;
constexpr Time betweenLamps = 200ms;
constexpr Time allGoOut = 1800ms;

/// The lamps light one after another in the given order and all go out together, under the input lock.
Step lightInTurn(std::vector<int> order) {
  return [order = std::move(order)](const Place& place) {
    Scope& scope = place.visit.scope;
    Stage& stage = place.visit.stage;
    const std::vector<Clip> lamps = place.numbered("m", order.size());
    stage.lockInput();
    scope.after(beforeTheFirst, [=, &scope, &stage] {
      lamps.at(static_cast<size_t>(order.front() - 1)).show(2);
      for (size_t i = 1; i < order.size(); ++i) {
        const Clip& lamp = lamps.at(static_cast<size_t>(order[i] - 1));
        scope.after(betweenLamps * static_cast<int>(i), [lamp] { lamp.show(2); });
      }
      scope.after(allGoOut, [=, &stage] {
        stage.unlockInput();
        for (const Clip& lamp : lamps) lamp.show(1);
      });
    });
  };
}

}  // namespace

// The lamp sanctuary. An oil channel runs from a jar round the shrine's shelves from lamp to lamp and ends in
// the middle, and whenever the shrine is looked at closely its nine lamps light one after another along it
// and go out; lit again in that order, they slide a stone of the shrine's foot aside, and behind it lies a
// bronze flame that fits the plate of the door.
void lampSanctuary(Room& room) {
  constexpr View shrine{1}, door{2};
  constexpr Item bronzeFlame{162};
  const Flag solved;
  const std::vector<int> order = room.numbers("order");

  // The room shows the lamps burning once they have been lit in order.
  room.view(shrine).changedWhen(solved).stages({
      {skipWhen(solved, 3), tap("rc")},
      {zoomedIn(),
       pressSequence({
           .buttons = order.size(),
           .answer = order,
           .gates = {},
           .feedback = staysPressed(),
           .tail = {set(solved), pause(300ms, show(3))},
       }),
       lightInTurn(order)},
      {showClose(), pickup("pt1", bronzeFlame, retire(shrine))},
  });

  room.door(door, room.used(bronzeFlame), "a3", Exit::withDoorSound)
      .open({conceal("d2"),
             use("mc1", bronzeFlame, {retire(door), reveal({"d2", 400ms}, {releaseView(), openDoor()})})});
}

}  // namespace latchkey
