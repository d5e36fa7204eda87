#include "puzzles/item_steps.hpp"
#include "puzzles/pipe_board.hpp"
#include "puzzles/screw_panel.hpp"

namespace latchkey {

// The pump room. The box spanner from the toolbox takes the bolted plate off the bulkhead, behind which the
// operating card of the door's manifold is kept. Once the card has been unfolded, the manifold's cabinet
// opens on its board: each coloured outlet joined to its twin by a line of pipe opens the door.
void pumpRoom(Room& room) {
  constexpr View toolbox{1}, boltedPlate{2}, door{3};
  constexpr Item boxSpanner{147}, operatingCard{148};
  const Flag cardUnfolded, solved;
  const ScrewPanel plate{.prefix = "d", .tool = boxSpanner, .dropY = 320};

  // Cells 40 to 49 are the outlets; each pair's pipe cells show the frame of its colour.
  const PipeLayout manifold{
      .rows = {{1, 2, 3, 40, 4, 5, 6},
               {7, 41, 8, 9, 42, 43, 10},
               {11, 12, 13, 44, 45, 14, 15},
               {16, 17, 18, 46, 19, 20, 21},
               {22, 23, 24, 25, 26, 27, 28},
               {29, 30, 47, 31, 32, 33, 34},
               {48, 35, 36, 37, 49, 38, 39}},
      .pairs = {{40, 49, 5}, {41, 44, 2}, {42, 48, 4}, {43, 46, 6}, {45, 47, 3}},
  };

  room.view(toolbox).open(pickup("pt1", boxSpanner, retire(toolbox)));
  room.view(boltedPlate).stages({screwPanel(plate), pickup("pt1", operatingCard, retire(boltedPlate))});
  const Step showUnfoldedInTheBar = [=](const Place& place) {
    place.visit.inventory.redraw(operatingCard, "items/148-open");
  };
  room.examine(operatingCard, PanelFrame{17}, {tapOnce("mc1", cardUnfolded), showUnfoldedInTheBar});

  // The cabinet beside the door has no handle: it opens for whoever has read the card. The board leaves the
  // view's close button as the closer look left it.
  room.door(door, solved, "a3", Exit::withDoorSound)
      .stages({
          tap("rc"),
          {skipWhen(cardUnfolded), zoomedIn(), tap("mc1", when(cardUnfolded, next()))},
          pipeBoard(manifold, {set(solved), lock(), drop(operatingCard), retire(door), sound(Effect::solved),
                               after(300ms, openDoor())}),
      });
}

}  // namespace latchkey
