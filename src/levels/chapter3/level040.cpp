#include <array>

#include "puzzles/item_steps.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The ring of the sun. On each of four stelae a priest climbs a stair towards the sign that he raises; round
// the bronze ring each socket is marked by a stair of one to five steps. Once every stela has been read, the
// signs slid to the sockets of their priests' stairs open the ring, which holds the sun key of the door.
void ringOfTheSun(Room& room) {
  constexpr View ring{5}, door{6};
  constexpr std::array stelae{View{1}, View{2}, View{3}, View{4}};
  constexpr Item sunKey{161};
  const std::array<Flag, 4> stelaRead;
  const Flag solved;

  for (size_t k = 0; k < stelae.size(); ++k) room.view(stelae.at(k)).open(set(stelaRead.at(k)));

  // The five sockets make one ring, in the order 1, 3, 5, 2, 4, so a sign moves on only into the empty socket
  // beside it. The ring lies as it started at every entry of the closer look.
  const TileSwap signsToTheirStairs{
      .board = {.kind = TileBoard::Kind::blankTile,
                .blank = 5,
                .layout = {1, 2, 4, 5, 3},
                .neighbours = {{3, 4}, {5, 4}, {1, 5}, {1, 2}, {2, 3}},
                .goal = room.numbers("ring")},
      .glow = whiteTileGlow,
      .gates = stelaRead[3] && stelaRead[2] && stelaRead[1] && stelaRead[0],
      .tail = {set(solved), retire(stelae[0], stelae[1], stelae[2], stelae[3]), pause(300ms, show(3))},
  };
  // The view's own way back stays in place over the ring, as the stage's does.
  const Step backToTheAltar = [](const Place& place) { place["Down_btn"].onClick(show(1).boundTo(place)); };
  room.view(ring)
      .changedWhen(room.taken(sunKey))
      .stages({
          {skipWhen(solved, 3), tap("mc1")},
          {backToTheAltar, tileSwap(signsToTheirStairs)},
          pickup("pt1", sunKey, retire(ring)),
      });

  const Step goThrough = [=](const Place& place) {
    place.visit.views.retire(door);
    place.visit.views.release();
    place.visit.sound.play(Effect::door);
    place.visit.leave();
  };
  room.view(door)
      .changedWhen(room.used(sunKey))
      .stages({
          {skipWhen(room.used(sunKey)), use("mc1", sunKey)},
          tap("nc", goThrough),
      });
}

}  // namespace latchkey
