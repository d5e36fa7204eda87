#include <vector>

#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The planisphere room. Two planispheres are set into the door, the northern and the southern sky: each disc
// must be turned until its ringed star stands in the lit notch of its frame, both at once. That opens the hub
// between them on a hatch with four star wheels. The lens case by the finder telescope holds a star lens; in
// the finder's empty eyepiece it shows four stars, each with its spikes to count. The chart on the wall shows
// the same four stars as plain dots, numbered I to IV: matched star for star, each number gets its count of
// spikes, which is the setting of its wheel. Behind the hatch lies the door key.
void planisphereRoom(Room& room) {
  constexpr View finder{1}, chart{2}, door{3};
  constexpr Item starLens{174};
  const Flag chartSeen, discsSet, wheelsSet;
  // Wheel k's first frame shows a star of three points, and each tap adds one.
  std::vector<int> wheelFrames = room.numbers("points");
  for (int& points : wheelFrames) points -= 2;

  // The close-up of the case comes first; once the lens is held, the case stands open and only the eyepiece
  // takes it.
  const Step caseShows = {visibleWhen("n1", !room.taken(starLens)), visibleWhen("n2", room.taken(starLens))};
  room.view(finder)
      .closed({skipWhen(room.used(starLens), 3), caseShows})
      .stages({
          {showClose(), skipWhen(room.used(starLens), 2), caseShows,
           visibleWhen("mc1", !room.taken(starLens)), when(!room.taken(starLens), tap("mc1", show(3))),
           when(room.taken(starLens), use("mc2", starLens, show(2)))},
          {},
          {zoomedIn(1), pickup("pt1", starLens)},
      });

  room.view(chart).open(set(chartSeen));

  const Condition keyStillThere = !room.taken(doorKey);
  room.view(door)
      .closed(skipWhen(discsSet, 4))
      .open(
          {skipWhen(room.taken(doorKey), "a3"),
           inChild("dor", stages({
                              twoDialLock({.solved = discsSet}),
                              {showClose(), visibleWhen("mc1", keyStillThere),
                               when(keyStillThere, tap("mc1", show("a3")))},
                              {skipWhen(wheelsSet, "a5"), hideClose(), backTo("Down_btn1", "a2"),
                               tap("mc2", show("a4"))},
                              {hideClose(), backTo("Down_btn2", "a3"),
                               dialLock({
                                   .prefix = "b",
                                   .targets = wheelFrames,
                                   .gates = chartSeen && room.used(starLens),
                                   .tail = {set(wheelsSet), retire(finder, chart), pause(300ms, show("a5"))},
                               })},
                              {hideClose(), backTo("Down_btn3", "a2"), pickup("pt1", doorKey)},
                          }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1", .handOver = 200ms}))
      .on("a4", {});
}

}  // namespace latchkey
