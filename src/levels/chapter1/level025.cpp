#include "puzzles/item_steps.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The great hall. Four beasts go onto the board of the press, which gives up the great door's key once each
// stands at the shield that its banner shows.
void greatHall(Room& room) {
  constexpr View hearth{1}, table{2}, armour{3}, press{4}, door{5};
  constexpr Item lion{61}, stag{62}, eagle{63}, fish{64}, key{65};
  const Flag chestOpen, solved;

  for (const auto& [view, beast] : {std::pair{hearth, lion}, {table, stag}, {armour, eagle}}) {
    room.view(view).closed(shownUntilTaken("medal", beast)).open(pickup("pt1", beast, retire(view)));
  }
  room.extra("m6", {tapToPlay("mc1", chestOpen), {unlock(), pickup("pt1", fish)}});

  const std::vector beasts{lion, stag, eagle, fish};
  const Step showPlaced = shownOnceUsed("s", beasts);
  const TileSwap beastsToTheirShields{
      .board =
          {.kind = TileBoard::Kind::pieceToEmpty,
           .blank = 5,
           .layout = {1, 5, 5, 5, 5, 5, 4, 2, 5, 5, 3},
           .neighbours =
               {{2}, {1, 3}, {2, 4}, {3, 5, 10}, {4, 6}, {7, 5, 9}, {6}, {9}, {8, 10, 6}, {4, 11, 9}, {10}},
           .goal = room.numbers("tiles")},
      .glow = yellowTileGlow,
      .tail = {set(solved), pause(300ms, show("a4"))},
  };
  room.view(press)
      .closed({inChild("shut", showPlaced), visibleWhen("shut", !solved), visibleWhen("ajar", solved),
               shownUntilTaken("key", key)})
      .stages({
          {skipWhen(solved, "a4"), inChild("pieces", showPlaced), tap("rc")},
          {slotBoard({.items = beasts, .picturePrefix = "s"}), zoomedIn()},
          // The slot board's way back has gone with its stage, and the banners are out in the room.
          {showClose(), tileSwap(beastsToTheirShields)},
          pickup("pt1", key, retire(press)),
      });

  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
