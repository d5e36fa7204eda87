#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The refractor door. A telescope's mount is bolted to the door: its two setting circles each have a pointer
// to be set on the star in its rim, both at once. That frees the pier's foot, whose drawer holds a star lens.
// In the magic lantern by the wall the lens throws four stars, each ringed by its halos, and the drum lock in
// the foot has a window for each star that counts its halos. The drum holds the door key.
void refractorDoor(Room& room) {
  constexpr View lantern{1}, door{2};
  constexpr Item starLens{174};
  const Flag circlesSet, drumOpen;

  room.view(lantern).changedWhen(room.used(starLens)).stages({use("mc1", starLens), {}});

  room.view(door)
      .closed(skipWhen(circlesSet, 4))
      .open({skipWhen(room.taken(doorKey), "a3"),
             inChild(
                 "dor1",
                 stages({
                     twoDialLock({.solved = circlesSet, .afterMiss = AfterMiss::firstDialBack}),
                     {showClose(), skipWhen(drumOpen, "a4"), visibleWhen("mc2.glint", !room.taken(starLens)),
                      tap("mc1", show(3)), tap("mc2", show("a5"))},
                     {zoomedIn(2), dialLock({
                                       .prefix = "n",
                                       .targets = room.numbers("halos"),
                                       .gates = room.used(starLens),
                                       .tail = {set(drumOpen), retire(lantern), pause(300ms, show("a4"))},
                                   })},
                     {showClose(), pickup("pt1", doorKey)},
                     {zoomedIn(2, "Down_btn1"), pickup("pt2", starLens)},
                 }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}));
}

}  // namespace latchkey
