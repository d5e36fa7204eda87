#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/tile_swap.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The sextant loft. The great sextant on the door lacks its two mirrors: one lies in the sea chest, the other
// in the star atlas on the lectern, whose open page shows how the star tray's pieces must stand, brass stars
// along the top and silver worlds along the bottom. With both mirrors in, the sextant's two arms are set on
// the sights of its arc, both at once. Below it, a lamp housing wants the tray's lens, and its light unbolts
// the niche that holds the door key.
void sextantLoft(Room& room) {
  constexpr View chest{1}, atlas{2}, starTray{3}, door{4};
  constexpr Item indexMirror{178}, horizonGlass{179}, lens{180};
  const Flag atlasOpen, trayArranged, armsSet;

  // Once the mirror is out, the chest stands open in the room.
  const Condition mirrorTaken = room.taken(indexMirror);
  room.view(chest)
      .closed({visibleWhen("n1", !mirrorTaken), visibleWhen("n2", mirrorTaken)})
      .stages({tap("mc1"), pickup("pt1", indexMirror, retire(chest))});

  room.view(atlas).changedWhen(atlasOpen).stages({
      tapOnce("mc1", atlasOpen),
      pickup("pt1", horizonGlass, retire(atlas)),
  });

  const TileSwap piecesToTheChart{
      .board = {.kind = TileBoard::Kind::pieceToEmpty,
                .blank = 3,
                .layout = {3, 2, 2, 1, 2, 1, 1, 3},
                .neighbours = {{3}, {3}, {1, 2, 4, 5}, {3, 6}, {3, 6}, {7, 5, 8, 4}, {6}, {6}},
                .goal = room.numbers("tray")},
      .glow = whiteTileGlow,
      .tail = {set(trayArranged), pause(400ms, show(3))},
  };
  // The tray on its stand shows the pieces as they were laid out until they stand as the chart has them.
  room.view(starTray)
      .closed({visibleWhen("n1", !trayArranged), visibleWhen("n2", trayArranged)})
      .stages({
          {skipWhen(trayArranged, 3), showClose(), tap("mc1")},
          {zoomedIn(1), tileSwap(piecesToTheChart)},
          {showClose(), pickup("pt1", lens, retire(starTray))},
      });

  const Condition keyTaken = room.taken(doorKey);
  // Once the lamp has its lens the hatch stands open on it, and the niche that its light unbolts stays open;
  // the ways in lose their glints once the key is out.
  const Condition lensIn = room.used(lens);
  room.view(door)
      .closed(skipWhen(armsSet, 4))
      .open({skipWhen(keyTaken, "a3"),
             inChild("dor",
                     stages({
                         slotBoard({.items = {indexMirror, horizonGlass}, .picturePrefix = "s"}),
                         twoDialLock({.solved = armsSet, .openFrame = 3}),
                         {showClose(), visibleWhen("hatchOpen", lensIn), visibleWhen("mc2", !keyTaken),
                          when(!keyTaken, tap("mc2", show("a4")))},
                         {hideClose(), backTo("Down_btn1", "a3"), visibleWhen("lensInRing", lensIn),
                          visibleWhen("nicheOpen", lensIn), visibleWhen("keyInNiche", lensIn && !keyTaken),
                          visibleWhen("mc3", !keyTaken), when(!keyTaken, tap("mc3", show("a5")))},
                         {hideClose(), backTo("Down_btn2", "a4"), useAndReveal("mc4", lens, {"s3", 400ms})},
                         {hideClose(), backTo("Down_btn3", "a4"), pickup("pt1", doorKey)},
                     }))})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}))
      .on("a4", {});
}

}  // namespace latchkey
