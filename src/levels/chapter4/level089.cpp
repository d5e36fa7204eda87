#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The astrolabe door. The astrolabe in the door has two pointers, each to be set on the ring of light on
// its face, both at once; behind its disc a lock of eight windows waits for the signs of the chart on the
// wall, in its two rows of four, and behind that lies the door key. The door's plate takes it.
void astrolabeDoor(Room& room) {
  constexpr View door{1};
  const Flag pointersSet, windowsSet;

  room.view(door)
      .closed(skipWhen(pointersSet, 4))
      .open(
          {skipWhen(room.taken(doorKey), "a3"),
           inChild("dor",
                   stages({
                       twoDialLock({.solved = pointersSet, .openFrame = 2, .afterMiss = AfterMiss::bothBack}),
                       {skipWhen(windowsSet, "a4"), showClose(), tap("mc1")},
                       {zoomedIn(2), dialLock({
                                         .prefix = "r",
                                         .targets = room.numbers("signs"),
                                         .tail = {set(windowsSet), pause(300ms, show("a4"))},
                                     })},
                       {showClose(), pickup("pt1", doorKey)},
                   }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1", .handOver = 200ms}))
      .on("a4", {});
}

}  // namespace latchkey
