#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/runner_board.hpp"

namespace latchkey {

// The hall of the board game. Behind the niche's curtain lies a papyrus that shows the four pieces of the
// game. Winning the game table's four boards opens its drawer, where a small lamp lies; held behind the
// papyrus, the lamp shows each piece's count of pips, and the door's bead counters are set to them.
void hallOfTheBoardGame(Room& room) {
  constexpr View niche{1}, gameTable{2}, door{3};
  constexpr Item papyrus{70}, lamp{71};
  const Flag curtainDrawn, solved;
  const std::array<Flag, 4> boardWon;

  room.view(niche)
      .changedWhen(curtainDrawn)
      .on(3, shownUntilTaken("papyrus", papyrus))
      .stages({tapOnce("mc1", curtainDrawn), pickup("pt1", papyrus)});

  // Each board starts afresh whenever it is shown, unless it has been won; a lost board's back button leads
  // to the first that is still to win. Once the last is won, the room shows the table's drawer pulled out.
  const auto board = [&](size_t number, Step play) -> Step {
    return {zoomedIn(), skipWhen(boardWon.at(number - 1)), std::move(play)};
  };
  room.view(gameTable)
      .changedWhen(boardWon[3])
      .open(inChild(
          "dor", {
                     stages({
                         {skipWhen(boardWon[3], "end"), showClose(), tap("rc")},
                         board(1, runner::ringBoard({.won = boardWon[0], .next = 3, .lost = 9})),
                         board(2, runner::crossingBoard({.won = boardWon[1], .next = 4, .lost = 10})),
                         board(3, runner::ruledBoardOfTwo({.won = boardWon[2], .next = 5, .lost = 7})),
                         board(4, runner::ruledBoardOfThree({.won = boardWon[3], .next = "end", .lost = 8})),
                     }),
                     onFrame("end", {unlock(), showClose(), pickup("pt1", lamp, retire(gameTable))}),
                 }));
  room.examine(
      papyrus, PanelFrame{11},
      {{skipWhen(room.used(lamp), 3), conceal("s1"), use("mc1", lamp, reveal({"s1", 400ms}, show(3)))}, {}});

  room.door(door, solved, "a3", Exit::withDoorSound)
      .stages({dialLock({
          .targets = room.numbers("counts"),
          .gates = {},
          .tail = {set(solved), lock(), retire(door, niche), drop(papyrus),
                   after(300ms, {releaseView(), openDoor()})},
      })});
}

}  // namespace latchkey
