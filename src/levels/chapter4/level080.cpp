#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The chart library. The great chart on the reading desk draws five figures of stars, numbered I to V; the
// plan chest's keypad wants, figure by figure, how many stars each one has. The chest's drawer gives a chart
// tube, whose cap and rolled chart hide the door key. A star chart hangs over the door's plate and rolls up
// at a tap.
void chartLibrary(Room& room) {
  constexpr View greatChart{1}, planChest{2}, door{3};
  constexpr Item chartTube{171};
  const Flag chartRead, chestOpen, chartRolledUp, capOff, chartOut;

  room.view(greatChart).open(set(chartRead));

  room.view(planChest)
      .changedWhen(chestOpen)
      .on(3, shownUntilTaken("tube", chartTube))
      .stages({
          {skipWhen(chestOpen, 3), tap("mc1")},
          {zoomedIn(), keypad({
                           .code = room.answer("stars"),
                           .gates = chartRead,
                           .onDigit = {},
                           .tail = {set(chestOpen), retire(greatChart), pause(300ms, show(3))},
                       })},
          {showClose(), pickup("pt1", chartTube, retire(planChest))},
      });

  room.examine(
      chartTube, PanelFrame{21},
      {tapOnce("mc1", capOff), tapOnce("mc2", chartOut), exchange("pt1", chartTube, doorKey, 300ms)});

  room.lockedView(door)
      .closed(unlockByTap(door, chartRolledUp))
      .open(slideAwayExit({.door = door, .toX = -700}));
}

}  // namespace latchkey
