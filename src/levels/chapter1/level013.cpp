#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The writing room. The charter's seals and the bureau's first letter set the quills of a drawer, and the
// letter in that drawer hides the door's code.
void writingRoom(Room& room) {
  constexpr View charter{1}, bureau{2}, door{3};
  constexpr Item legend{23}, farewell{24};
  const Flag charterSeen, flapOpen, legendRead, drawerOpen, farewellRead, solved;

  room.view(charter).open(set(charterSeen));

  // The flap outlasts the stages, so that it does not swing again at each step back from the quills.
  const Step swingFlap = inChild("flap", {onFrame("open", {}), [](const Place& flap) { flap.clip.play(); }});
  const Step lookAtQuills = tap("rc", show("a3"));
  room.view(bureau)
      .changedWhen(flapOpen)
      .on("a3", {skipWhen(drawerOpen), shownUntilTaken("pt1", legend)})
      .on("a4", shownUntilTaken("pt2", farewell))
      .stages({
          {when(flapOpen, inChild("flap", show("open"))), skipWhen(flapOpen),
           tap("mc1", {set(flapOpen), swingFlap, next()}), lookAtQuills},
          {skipWhen(drawerOpen, "a4"), pickup("pt1", legend), lookAtQuills},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("dials"),
                           .gates = charterSeen && legendRead,
                           .tail = {set(drawerOpen), drop(legend), pause(300ms, show("a4"))},
                       })},
          {showClose(), pickup("pt2", farewell, retire(bureau))},
      });
  room.examine(legend, PanelFrame{7}, {tapOnce("mc1", legendRead), {}});
  room.examine(farewell, PanelFrame{6}, {tapOnce("mc1", farewellRead), {}});

  // The charter can still be looked at, but once the door opens it stops glinting for attention.
  const Step dimCharter = [](const Place& place) { place.visit.room["m1.gleam"].setVisible(false); };
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = farewellRead,
          .tail = {set(solved), retire(door), drop(farewell), sound(Effect::solved), dimCharter, openDoor()},
      }));
}

}  // namespace latchkey
