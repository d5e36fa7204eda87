#include <memory>
#include <vector>

#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The orrery door. An orrery is set into the door: each of its two arms must carry its world into the ring of
// light on its orbit, both at once. In its base the winding key from the celestial globe opens a compartment
// with a star lens; behind the base's panel, its hatch and its clockwork lies a star plate of nine signs.
// Through the lens, the magnifier on the wall reads the plaque's tiny engraving: a comet's path through three
// of the signs, which is the order in which to press them. The plate then swings aside on the door key.
void orreryDoor(Room& room) {
  constexpr View globe{1}, magnifier{2}, door{3};
  constexpr Item windingKey{175}, starLens{174};
  const Flag armsSet, platePressed;
  // Kept while the plate is stepped away from and back to; the hatch in front of it starts it afresh.
  const auto presses = std::make_shared<std::vector<int>>();
  const Step freshEntry = [presses](const Place&) { presses->clear(); };
  const Condition keyStillThere = !room.taken(doorKey);

  room.view(globe).open(pickup("pt1", windingKey, retire(globe)));

  room.view(magnifier).changedWhen(room.used(starLens)).stages({use("mc1", starLens), {}});

  room.view(door)
      .closed(skipWhen(armsSet, 4))
      .open({skipWhen(room.taken(doorKey), "a3"),
             inChild(
                 "dor",
                 stages({
                     twoDialLock({.solved = armsSet}),
                     {skipWhen(room.used(windingKey), 3), showClose(), tap("mc1", show("a4")),
                      use("mc2", windingKey, show(3))},
                     {shownUntilTaken("pt1", starLens), showClose(),
                      when(keyStillThere, {pickup("pt1", starLens), tap("mc1", show("a4"))})},
                     {when(keyStillThere, {freshEntry, tap("mc3", show("a5"))}), zoomedIn("a2", "Down_btn1")},
                     {skipWhen(platePressed, "a7"), zoomedIn("a4", "Down_btn2"), tap("mc4", show(6))},
                     {zoomedIn("a5", "Down_btn3"),
                      pressSequence({
                          .prefix = "r",
                          .buttons = 9,
                          .answer = room.numbers("order"),
                          .gates = room.taken(starLens),
                          .feedback = {show(2), pause(200ms, show(1))},
                          .tail = {set(platePressed), retire(magnifier), pause(200ms, show("a7"))},
                          .entry = presses,
                      })},
                     {zoomedIn("a4", "Down_btn4"), pickup("pt2", doorKey)},
                 }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}))
      .on("a4", {});
}

}  // namespace latchkey
