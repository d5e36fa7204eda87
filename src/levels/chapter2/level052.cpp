#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/screw_panel.hpp"

namespace latchkey {

// The purser's office. The desk's screwdriver takes the plate off the wall, behind which hangs the winding
// key of the cash register and the ticket punch. The register pays out a blank ticket, and the punch marks
// it with the order of the night latch's signs.
void pursersOffice(Room& room) {
  constexpr View desk{1}, cashRegister{2}, wallPlate{3}, ticketPunch{4}, nightLatch{5};
  constexpr Item screwdriver{91}, windingKey{92}, ticket{93};
  const Flag drawerOpen, registerWound, solved;
  const ScrewPanel plate{.prefix = "s", .tool = screwdriver, .dropY = 400};
  const Clip door = room.clip()["m6"];

  room.view(desk).stages({tapOnce("mc1", drawerOpen), pickup("pt1", screwdriver, retire(desk))});
  room.view(wallPlate).stages({screwPanel(plate), pickup("pt1", windingKey, retire(wallPlate))});
  room.view(cashRegister)
      .stages({
          {skipWhen(registerWound), tap("mc1",
                                        [=](const Place& place) {
                                          if (place.visit.inventory.selected() != windingKey) return;
                                          registerWound.set();
                                          place.clip.showNext();
                                        })},
          pickup("pt1", ticket, retire(cashRegister)),
      });
  room.view(ticketPunch)
      .changedWhen(room.used(windingKey))
      .stages({useAndReveal("mc1", ticket, {"d2", 400ms}), use("mc2", windingKey), {}});

  // The latch starts listening a moment after it is shown, and forgets a slip only when it is shown again.
  const Step openTheDoor = [door](const Place& place) {
    place.clip.show(1);
    door.playFrom(2);
  };
  const auto stillOpen = [](Step step) -> Step {
    return [step](const Place& place) {
      if (place.view.frame() == Views::openFrame) step(place);
    };
  };
  room.view(nightLatch)
      .open(after(1ms, stillOpen(pressSequence({
                           .buttons = 4,
                           .answer = room.numbers("order"),
                           .gates = room.used(windingKey),
                           .tail = {set(solved), lock(), retire(nightLatch, ticketPunch),
                                    sound(Effect::solved), after(300ms, openTheDoor)},
                       }))));
  room.extra("m6", {skipWhen(solved, "a2"), exitButton(Exit::withDoorSound)});
}

}  // namespace latchkey
