/*
 * Sets up a room solved as one chain, in which each step yields what the next one needs. Taking an
 * item retires the view it came from, and sketchSeen, set by examining the sketch, is the gate on
 * the door's tiles.
 */
#include "puzzles/item_steps.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The study. The drawer's key opens the strongbox, whose sketch shows how the door's tiles must lie.
void study(Room& room) {
  constexpr View drawer{1}, strongbox{2}, door{3};
  constexpr Item key{1}, sketch{2};
  const Flag lidOpen, sketchSeen, solved;

  room.view(drawer)
      .changedWhen(room.taken(key))
      .stages({
          tap("mc"),
          pickup("pt1", key, retire(drawer)),
      });
  // Three stages in order: the key is used, a tap sets lidOpen, and only then can the sketch be
  // picked up.
  room.view(strongbox).changedWhen(lidOpen).stages({
      useAndReveal("mc1", key, {"d2", 300ms}),
      tapOnce("mc", lidOpen),
      pickup("pt1", sketch, retire(strongbox)),
  });
  room.examine(sketch, PanelFrame{2}, sketchSeen);
  // The neighbour lists are mutual: 1 names 4 and 4 names 1. A change to one list needs its
  // counterpart changed too.
  room.door(door, solved)
      .stages({tileSwap({
          .board = {.kind = TileBoard::Kind::blankTile,
                    .blank = 6,
                    .layout = {3, 2, 5, 1, 6, 4},
                    .neighbours = {{2, 4, 3}, {1, 3}, {2, 1, 5}, {1, 6, 5}, {4, 6, 3}, {4, 5}},
                    .goal = room.numbers("tiles")},
          .glow = whiteTileGlow,
          .gates = sketchSeen,
          .tail = {set(solved), sound(Effect::solved), retire(door), drop(sketch), openDoor()},
      })});
}

}  // namespace latchkey
