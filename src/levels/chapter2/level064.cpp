#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/tile_swap.hpp"

namespace latchkey {

// The smoking room. The key left on the ashtray stand opens the card box, whose four cards give a number to
// each suit; the bar cabinet's plate spells its code in suits. The cabinet holds the humidor's key, and the
// humidor the two squares missing from the door's inlay, which opens once its picture matches the painting.
void smokingRoom(Room& room) {
  constexpr View cardBox{1}, barCabinet{2}, humidor{3}, door{4};
  constexpr Item boxKey{130}, humidorKey{131}, sternSquare{132}, bowSquare{133};
  const Flag cardsSeen, cabinetOpen, solved;

  room.extra("m5", {pickup("pt1", boxKey)});

  room.lockedView(cardBox)
      .closed({skipWhen(room.used(boxKey), 3), use("mc1", boxKey, {unlockHotspot(cardBox), show(3)})})
      .open(set(cardsSeen));

  room.view(barCabinet)
      .changedWhen(cabinetOpen)
      .stages({
          {skipWhen(cabinetOpen), keypad({
                                      .code = room.answer("code"),
                                      .gates = cardsSeen,
                                      .tail = {set(cabinetOpen), retire(cardBox), next()},
                                  })},
          pickup("pt1", humidorKey, retire(barCabinet)),
      });

  const Step retireWhenEmpty = when(room.taken({sternSquare, bowSquare}), retire(humidor));
  room.view(humidor)
      .changedWhen(room.used(humidorKey))
      .stages({
          useAndReveal("mc1", humidorKey, {"d2", 400ms}),
          {pickup("pt1", sternSquare, retireWhenEmpty), pickup("pt2", bowSquare, retireWhenEmpty)},
      });

  // The board starts afresh at every entry, from the squares as they first lay in the door.
  room.door(door, solved, "a3", Exit::withDoorSound)
      .stages({
          slotBoard({.items = {sternSquare, bowSquare}, .picturePrefix = "d"}),
          tileSwap({
              .board = {.kind = TileBoard::Kind::pair,
                        .layout = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                        .neighbours = {{2, 4},
                                       {1, 3, 5},
                                       {2, 6},
                                       {1, 5, 7},
                                       {2, 4, 6, 8},
                                       {3, 5, 9},
                                       {4, 8},
                                       {7, 5, 9},
                                       {6, 8}},
                        .goal = room.numbers("tiles")},
              .glow = yellowTileGlow,
              .tail = {set(solved), lock(), sound(Effect::solved), retire(door),
                       pause(300ms, {releaseView(), openDoor()})},
          }),
      });
}

}  // namespace latchkey
