#include <memory>
#include <string>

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

  const std::vector<std::vector<int>> neighbours = gridNeighbours();
  const int home = room.numbers("home").at(0);
  std::vector<int> layout(25, plain), goal(25, 0);
  layout[5 - 1] = sun;
  layout[16 - 1] = gap;
  goal[static_cast<size_t>(home - 1)] = sun;

  // The board in the room is left as it was solved: the last slide brought the sun slab home from one of its
  // neighbours, and that cell stays open. The room's copy has a frame for each neighbour, in their order.
  const auto openBeside = std::make_shared<int>(1);
  const Step noteGap = [=](const Place& place) {
    const std::vector<int>& beside = neighbours.at(static_cast<size_t>(home - 1));
    for (size_t i = 0; i < beside.size(); ++i) {
      if (place["m" + std::to_string(beside[i])].frame() == gap) *openBeside = static_cast<int>(i) + 1;
    }
  };
  const Step showGap = [=](const Place& place) { place["done"].show(*openBeside); };
  const Step raiseShutter = [=](const Place& place) {
    const Clip shutter = place.visit.views.clipOf(niche)["d1"];
    playFrom(2)(place.at(shutter));
  };
  room.view(board)
      .closed({visibleWhen("done", solved), showGap})
      .stages({after(2ms, tileSwap({
                              .board = {.kind = TileBoard::Kind::blankTile,
                                        .blank = gap,
                                        .layout = layout,
                                        .neighbours = neighbours,
                                        .goal = goal},
                              .glow = whiteTileGlow,
                              .tail = {lock(), set(solved), noteGap, retire(board),
                                       [=](const Place& place) { place.visit.views.enlist(niche); },
                                       after(300ms, {releaseView(), inView(show(1)), raiseShutter})},
                          }))});

  room.door(door, room.used(key), "a3", Exit::withDoorSound).open(keyInDoor(key, retire(door)));
}

}  // namespace latchkey
