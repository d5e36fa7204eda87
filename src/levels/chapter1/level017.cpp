/*
 * Sets up a room where six map pieces are collected, laid in a round map and shifted into order to
 * free the door's key. Four pieces can be taken without solving a lock; the other two lie behind
 * the plan chest's hatches, one opened by a press sequence and one by dials. Flags carry progress
 * between the views: clues seen open the gates of the locks, and locks opened change what the
 * hatches show.
 */
#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The map room. Six pieces mend the round map, which hides the door's key. Two of them are locked in the plan
// chest: behind the course on the sailing directions, and behind the cross on the wall chart.
void mapRoom(Room& room) {
  constexpr View globe{1}, roundMap{2}, sextantCase{3}, planChest{4}, wallChart{5}, door{6};
  constexpr Item town{37}, fields{38}, peaks{39}, river{40}, bay{41}, forest{42}, directions{43}, key{44};
  // helmStage and plotterStage follow the order of the plan chest's stages below, where the
  // hatches come first. Reordering those stages means changing these numbers.
  constexpr int helmStage = 2, plotterStage = 3, keyOnShow = 5, hatchFolded = 12;
  const std::vector<Item> pieces{town, fields, peaks, river, bay, forest};
  const Flag crossSeen, courseSeen, helmOpen, plotterOpen, mapMended;

  room.view(globe).changedWhen(room.taken(town)).open(pickup("pt1", town, retire(globe)));
  room.view(sextantCase).changedWhen(room.taken(fields)).open(pickup("pt1", fields, retire(sextantCase)));
  room.extra("m7", {pickup("pt1", directions)});
  room.examine(directions, PanelFrame{9}, courseSeen);

  // The chart is still needed for its cross until the plotter is open, and the pieces may be taken
  // before or after that. So both pickups and the plotter's tail run this step, and whichever
  // comes last retires the chart.
  const Step retireSpentChart = when(plotterOpen && room.taken({peaks, river}), retire(wallChart));
  room.view(wallChart).stages({
      {set(crossSeen), tap("mc1")},
      {pickup("pt1", peaks, retireSpentChart), pickup("pt2", river, retireSpentChart)},
  });

  // A hatch runs inside a child clip, so the tap has to show the lock's stage on the parent. Once
  // the lock is open the tap is skipped and the contents are reached directly.
  const auto hatch = [](Flag open, int lockStage, Step contents) {
    return stages({{skipWhen(open), tap("mc1", inParent(show(lockStage)))}, contents});
  };
  const Step retireEmptyChest = when(room.taken({bay, forest}), retire(planChest));
  const Step hatches = {
      showClose(),
      inChild("r1", hatch(helmOpen, helmStage, pickup("pt1", bay, retireEmptyChest))),
      inChild("r2", hatch(plotterOpen, plotterStage, pickup("pt2", forest, retireEmptyChest))),
      inChild("hatch1", when(helmOpen, show(hatchFolded))),
      inChild("hatch2", when(plotterOpen, show(hatchFolded))),
  };
  // The chest returns to its first stage, whose steps put the leaf of an open hatch at frame 12.
  // Rewinding the leaf to 1 after that lets the folding be seen, and the frame action stops it at
  // 12.
  const auto stepBackAndFold = [=](const std::string& name) -> Step {
    return [=](const Place& place) {
      place.clip.show(1);
      const Clip leaf = place[name];
      leaf.show(1);
      leaf.onFrame(hatchFolded, [leaf] { leaf.stop(); });
      leaf.play();
    };
  };
  // A lamp under the helm lights with each turn given, so that a slip shows and the lock can be begun again.
  const Step logTurn = [](const Place& button) {
    const Clip plate = button.clip.parent();
    // The first lamp still at frame 1 takes the turn, and the search ends when no further lamp is
    // found. Pressing m1 and then the other button leaves turn1 at frame 2 and turn2 at frame 3;
    // with every lamp lit, a press changes none.
    for (int lamp = 1; const std::optional<Clip> turn = plate.find("turn" + std::to_string(lamp)); ++lamp) {
      if (turn->frame() != 1) continue;
      turn->show(button.clip.name() == "m1" ? 2 : 3);
      return;
    }
  };
  const Step helm = pressSequence({
      .buttons = 2,
      .answer = room.numbers("course"),
      .gates = courseSeen,
      .feedback = {show(2), logTurn, pause(200ms, show(1))},
      .tail = {set(helmOpen), drop(directions), pause(400ms, stepBackAndFold("hatch1"))},
  });
  // plotterOpen is set first because both later steps test it: retireSpentChart directly, and the
  // hatches when the chest steps back.
  const Step plotter = dialLock({
      .prefix = "d",
      .targets = room.numbers("cross"),
      .gates = crossSeen,
      .tail = {set(plotterOpen), retireSpentChart, pause(400ms, stepBackAndFold("hatch2"))},
  });
  room.view(planChest)
      .closed({visibleWhen("hatch1", !helmOpen), shownUntilTaken("piece1", bay),
               visibleWhen("hatch2", !plotterOpen), shownUntilTaken("piece2", forest)})
      .stages({hatches, {zoomedIn(), helm}, {zoomedIn(), plotter}});

  const Step showLaidPieces = shownOnceUsed("s", pieces);
  // Places 1 to 6 form a ring and 7 touches all of them, so 1 lists 2, 6 and 7.
  const Step tiles = tileSwap({
      .board = {.kind = TileBoard::Kind::blankTile,
                .blank = 7,
                .layout = {1, 2, 3, 4, 5, 6, 7},
                .neighbours =
                    {{2, 6, 7}, {3, 1, 7}, {4, 2, 7}, {5, 3, 7}, {6, 4, 7}, {7, 5, 1}, {1, 2, 3, 4, 5, 6}},
                .goal = room.numbers("tiles")},
      .glow = whiteTileGlow,
      .tail = {set(mapMended), pause(300ms, show(keyOnShow))},
  });
  room.view(roundMap)
      .closed({skipWhen(mapMended, 3), showLaidPieces})
      .on(3, shownUntilTaken("key", key))
      .stages({
          {skipWhen(mapMended, keyOnShow), showClose(), showLaidPieces, tap("rc")},
          {slotBoard({.items = pieces, .picturePrefix = "s"}), zoomedIn()},
          {zoomedIn(), tiles},
          {showClose(), pickup("pt1", key, retire(roundMap))},
      });

  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
