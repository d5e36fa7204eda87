/*
 * Sets up a room where slides from a case go under a microscope, and seeing them all opens the
 * gate on a cupboard's sliders. The microscope object is shared by the viewing stages and that
 * gate. The cupboard then yields the key, and using the key is what counts as solving the door.
 */
#include "puzzles/clue_slot.hpp"
#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The laboratory. Four slides go under the microscope, and the cells counted on each set a slider of the
// cupboard that holds the door's key.
void laboratory(Room& room) {
  constexpr View slideCase{1}, bench{2}, door{3};
  constexpr Item leafSlide{32}, dropSlide{33}, heartSlide{34}, moonSlide{35}, key{36};
  const std::vector<Item> slides{leafSlide, dropSlide, heartSlide, moonSlide};
  const ClueSlot microscope{{{leafSlide}, {dropSlide}, {heartSlide}, {moonSlide}}};
  const Flag cupboardOpen;

  // Each of the four pickups runs this, so the case goes with whichever slide is taken last.
  const Step retireIfEmpty = when(room.taken(slides), retire(slideCase));
  room.view(slideCase)
      .closed({shownUntilTaken("slide1", leafSlide), shownUntilTaken("slide2", dropSlide),
               shownUntilTaken("slide3", heartSlide), shownUntilTaken("slide4", moonSlide)})
      .open({pickup("pt1", leafSlide, retireIfEmpty), pickup("pt2", dropSlide, retireIfEmpty),
             pickup("pt3", heartSlide, retireIfEmpty), pickup("pt4", moonSlide, retireIfEmpty)});

  const Step sliders = dialLock({
      .targets = room.numbers("dials"),
      .gates = microscope.allSeen(),
      .tail = {set(cupboardOpen), drop(leafSlide, dropSlide, heartSlide, moonSlide),
               pause(400ms, show("a9"))},
  });
  // The first stage branches: one hotspot leads to the sliders at a8, the other to the microscope
  // at a3. Once the cupboard is open it skips to a9, where the key lies. The labels a4 to a7 go
  // with the microscope's four slides, so the two lists should change together.
  const Step benchStages{
      onFrame("a1", {skipWhen(cupboardOpen, "a9"), tap("mc1", show("a8")), tap("mc2", show("a3"))}),
      clueSlotStages(microscope, {"a4", "a5", "a6", "a7"}),
      onFrame("a8", {zoomedIn(), sliders}),
      onFrame("a9", {showClose(), pickup("pt6", key, retire(bench))}),
  };
  room.view(bench)
      .changedWhen(cupboardOpen)
      .on(3, shownUntilTaken("key", key))
      .open(inChild("dor", benchStages));

  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
