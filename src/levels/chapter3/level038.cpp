#include <array>

#include "puzzles/item_steps.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The hall of mirrors. Each of five bronze mirrors catches a patch of the painted ceiling, the wrong way
// round. Once every mirror has been looked in, the board's nine sign tiles open it when they lie as the
// ceiling shows them; it gives up a bronze disc, which fits the hollow where the door's leaves meet.
void hallOfMirrors(Room& room) {
  constexpr View door{5}, board{6};
  constexpr std::array mirrors{View{1}, View{2}, View{3}, View{4}};
  constexpr Item disc{86};
  const std::array<Flag, 5> mirrorSeen;
  const Flag solved;

  for (size_t k = 0; k < mirrors.size(); ++k) room.view(mirrors.at(k)).open(set(mirrorSeen.at(k)));

  const Step goThrough = [=](const Place& place) {
    place.visit.views.retire(door);
    place.visit.views.release();
    place.visit.sound.play(Effect::door);
    place.visit.leave();
  };
  room.view(door)
      .changedWhen(room.used(disc))
      .open({set(mirrorSeen[4]), inChild("dor", stages({
                                                    {skipWhen(room.used(disc), 3), conceal("d2"),
                                                     use("mc1", disc, reveal({"d2", 400ms}, show(3)))},
                                                    tap("mc2", goThrough),
                                                }))});

  // Every cell swaps with the cells beside it, and the four middles of the edges also with their neighbours
  // round the corner. The board lies as it started at every entry of the closer look.
  const TileSwap signsAsOnTheCeiling{
      .board = {.kind = TileBoard::Kind::pair,
                .layout = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                .neighbours = {{2, 4},
                               {1, 3, 5, 4, 6},
                               {2, 6},
                               {1, 5, 7, 2, 8},
                               {2, 4, 6, 8},
                               {3, 5, 9, 2, 8},
                               {4, 8},
                               {7, 5, 9, 4, 6},
                               {6, 8}},
                .goal = room.numbers("tiles")},
      .glow = yellowTileGlow,
      .gates = mirrorSeen[0] && mirrorSeen[1] && mirrorSeen[2] && mirrorSeen[3] && mirrorSeen[4],
      .tail = {set(solved), lock(), retire(mirrors[0], mirrors[1], mirrors[2], mirrors[3]),
               after(200ms, show(4))},
  };
  // The view's own way back stays in place over the board, as the stage's does.
  const Step backToTheStand = [](const Place& place) {
    place["Down_btn"].onClick(Step{showClose(), show(1)}.boundTo(place));
  };
  room.view(board)
      .changedWhen(room.taken(disc))
      .stages({
          {skipWhen(solved, 4), showClose(), tap("rc")},
          {backToTheStand, after(2ms, tileSwap(signsAsOnTheCeiling))},
          {unlock(), showClose(), pickup("pt1", disc, retire(board))},
      });
}

}  // namespace latchkey
