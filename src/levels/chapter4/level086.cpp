#include <memory>

#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/timer_bar.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The meridian room. Two mural quadrants are mounted on the door: the sight of each must rest on the bright
// mark of its arc, both at once. Behind their plate are eight gauges, one for each star of the two meridian
// charts, the wall's (I to IV) and the one tied up on the map chest (V to VIII): each gauge's slider goes to
// its star's height, all before the star glass beside them has sunk. The plate then holds the sun key, which
// opens the drive clock's case on the door key.
void meridianRoom(Room& room) {
  constexpr View wallChart{1}, mapChest{2}, driveClock{3}, door{4};
  constexpr Item sunKey{161};
  const Flag wallChartRead, chestChartUntied, sightsSet, gaugesSet;

  std::vector<int> heights = room.numbers("first");
  const std::vector<int> chestHeights = room.numbers("second");
  heights.insert(heights.end(), chestHeights.begin(), chestHeights.end());

  // The glass sinks from the moment the gauges show; once it is out they take no setting until they are
  // left and shown afresh, which fills it again. Nothing says that the time is up. The glass's ticking is
  // held by the gauges' handlers, so it ends with the stage.
  const Step gaugesAgainstTheGlass = [=](const Place& place) {
    const Clip glass = place["load1"];
    const auto timer = std::make_shared<TimerBar>(place.visit.stage);
    timer->start(glass, [] {});
    const Step stopTheGlass = [timer](const Place&) { timer->stop(); };
    dialLock({
        .prefix = "r",
        .targets = heights,
        .gates =
            Condition([glass] { return !TimerBar::outOfTime(glass); }) && wallChartRead && chestChartUntied,
        .tail = {set(gaugesSet), stopTheGlass, retire(wallChart, mapChest), pause(300ms, show("a4"))},
    })(place);
  };

  room.view(wallChart).open(set(wallChartRead));

  room.view(mapChest).changedWhen(chestChartUntied).stages({tapOnce("mc1", chestChartUntied), {}});

  room.view(driveClock)
      .changedWhen(room.used(sunKey))
      .stages({use("mc1", sunKey), pickup("pt1", doorKey, retire(driveClock))});

  room.view(door)
      .closed(skipWhen(sightsSet, 4))
      .open({skipWhen(room.taken(sunKey), "a3"),
             inChild("dor", stages({
                                twoDialLock({.solved = sightsSet, .afterMiss = AfterMiss::bothBack}),
                                {showClose(), skipWhen(gaugesSet, "a4"), tap("mc1", show(3))},
                                {zoomedIn(2), gaugesAgainstTheGlass},
                                {showClose(), pickup("pt1", sunKey)},
                            }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}))
      .on("a4", {visibleWhen("n1", !gaugesSet), visibleWhen("n2", gaugesSet)});
}

}  // namespace latchkey
