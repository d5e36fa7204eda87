#include "puzzles/item_steps.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The nursery. Five stray blocks complete the toy chest's row, which gives up the door's key once its animals
// march in the order of their shadows on the frieze.
void nursery(Room& room) {
  constexpr View dollsHouse{1}, cot{2}, chest{3}, door{4};
  constexpr Item key{25}, duck{26}, cat{27}, rabbit{28}, elephant{29}, camel{30};
  const std::vector<Item> blocks{duck, cat, rabbit, elephant, camel};
  const Flag inOrder;

  room.extra("m5", {{pickup("pt1", duck), pickup("pt2", cat)}});

  // The shutter is shut again at every opening, so the room leaves it aside only when there will be no more.
  const Condition emptied = room.taken({elephant, camel});
  const Step retireIfEmpty = when(emptied, retire(dollsHouse));
  room.view(dollsHouse)
      .closed(
          {shownUntilTaken("block", elephant), visibleWhen("shut", !emptied), visibleWhen("aside", emptied)})
      .stages({
          {pickup("pt1", elephant, retireIfEmpty), shownUntilTaken("pt2", camel), tap("mc1")},
          pickup("pt2", camel, retireIfEmpty),
      });
  room.view(cot).closed(shownUntilTaken("block", rabbit)).open(pickup("pt1", rabbit, retire(cot)));

  room.view(chest)
      .closed({skipWhen(inOrder, 4), skipWhen(room.used(blocks), 3), shownOnceUsed("d", blocks)})
      .stages({
          slotBoard({.items = blocks, .picturePrefix = "d"}),
          {skipWhen(inOrder), tileSwap({
                                  .board = {.kind = TileBoard::Kind::pair,
                                            .layout = {1, 2, 3, 4, 5, 6, 7},
                                            .neighbours = {{2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6}},
                                            .goal = room.numbers("tiles")},
                                  .glow = yellowTileGlow,
                                  .tail = {set(inOrder), next()},
                              })},
          pickup("pt1", key, retire(chest)),
      });

  room.door(door, room.used(key))
      .stages({
          useAndReveal("mc1", key, {"d2", 400ms}, {sound(Effect::solved), retire(door)}),
          pause(500ms, openDoor()),
      });
}

}  // namespace latchkey
