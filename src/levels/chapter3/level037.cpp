#include "puzzles/item_steps.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {
namespace {

/// Each cell of a board of five by five, numbered row by row, and its neighbours across its sides.
std::vector<std::vector<int>> gridNeighbours() {
  std::vector<std::vector<int>> neighbours;
  for (int cell = 1; cell <= 25; ++cell) {
    const int row = (cell - 1) / 5, column = (cell - 1) % 5;
    std::vector<int> beside;
    if (row > 0) beside.push_back(cell - 5);
    if (column < 4) beside.push_back(cell + 1);
    if (row < 4) beside.push_back(cell + 5);
    if (column > 0) beside.push_back(cell - 1);
    neighbours.push_back(beside);
  }
  return neighbours;
}

}  // namespace

// The sliding slabs. On the wall board one slab bears the sun; the suns cut into the board's rails mark its
// row and column. Slid there through the gap, it raises the shutter of the niche, whose casket holds the key
// of the door.
void slidingSlabs(Room& room) {
  constexpr View niche{1}, board{2}, door{3};
  constexpr Item key{85};
  constexpr int plain = 1, gap = 2, sun = 3;
  const Flag solved, casketOpened;

  // The shutter's slide ends the solve: only then do the hotspots answer again.
  const Step shutterRaised = [](const Place& place) {
    place.visit.views.arm();
    place.visit.stage.unlockInput();
  };
  room.lockedView(niche)
      .closed({skipWhen(solved, 3), inChild("d1", stages({{}, shutterRaised}))})
      .on(3, {visibleWhen("lid", casketOpened), inChild("lid", shownUntilTaken("key", key))})
      .stages({tapOnce("mc1", casketOpened), pickup("pt1", key, retire(niche))});

  std::vector<int> layout(25, plain), goal(25, 0);
  layout[5 - 1] = sun;
  layout[16 - 1] = gap;
  goal[static_cast<size_t>(room.numbers("home").at(0) - 1)] = sun;
  const Step raiseShutter = [=](const Place& place) {
    const Clip shutter = place.visit.views.clipOf(niche)["d1"];
    playFrom(2)(place.at(shutter));
  };
  room.view(board)
      .closed(visibleWhen("done", solved))
      .stages({after(2ms, tileSwap({
                              .board = {.kind = TileBoard::Kind::blankTile,
                                        .blank = gap,
                                        .layout = layout,
                                        .neighbours = gridNeighbours(),
                                        .goal = goal},
                              .glow = whiteTileGlow,
                              .tail = {lock(), set(solved), retire(board),
                                       [=](const Place& place) { place.visit.views.enlist(niche); },
                                       after(300ms, {releaseView(), inView(show(1)), raiseShutter})},
                          }))});

  room.door(door, room.used(key), "a3", Exit::withDoorSound).open(keyInDoor(key, retire(door)));
}

}  // namespace latchkey
