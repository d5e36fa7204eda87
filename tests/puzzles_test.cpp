// The puzzles' rules as plain values, and the one motion that refuses a press. Their clips are exercised by
// the rooms' solutions and scripts.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "puzzles/knights_tour.hpp"
#include "puzzles/memory_grid.hpp"
#include "puzzles/pipe_board.hpp"
#include "puzzles/ring_rotation.hpp"
#include "puzzles/step.hpp"
#include "puzzles/switch_routing.hpp"
#include "puzzles/tile_swap.hpp"
#include "puzzles/turning_maze.hpp"
#include "stage/stage.hpp"

namespace latchkey {
namespace {

using testing::ElementsAre;

// Looks are read by place, and places 3 and 12 both start with look 3, so place 12 tells the
// direction: after turn(6) it shows the 4 from place 11, which a turn the other way would have put
// at place 3.
TEST(Ring, ATurnPassesThreeLooksAlongItsTriangleAndThreeTurnsUndoIt) {
  const Ring start({1, 2, 3, 2, 4, 1, 1, 3, 4, 2, 4, 3});
  Ring ring = start;
  ring.turn(6);  // Pieces 3, 11 and 12: 3 goes to 11's place, 11 to 12's, 12 to 3's.
  EXPECT_EQ(ring.look(3), 3);
  EXPECT_EQ(ring.look(11), 3);
  EXPECT_EQ(ring.look(12), 4);
  EXPECT_EQ(ring.look(1), 1);
  ring.turn(1);  // Piece 3 is a corner of both triangles.
  EXPECT_EQ(ring.look(1), 3);
  EXPECT_EQ(ring.look(2), 1);
  EXPECT_EQ(ring.look(3), 2);
  // Place 3 belongs to both triangles, so the turns are undone in blocks. Three of turn(1) in a
  // row cancel out, which leaves the single turn(6) from the beginning, and two more complete its
  // three. Interleaved, the same turns need not restore the ring.
  ring.turn(1);
  ring.turn(1);
  ring.turn(6);
  ring.turn(6);
  EXPECT_EQ(ring, start);
}

// The caller passes the rest position, 40. The second shake comes while the pin is displaced, so a
// motion that took the clip's current x as its rest would end beside 40 and fail the last check.
TEST(Shake, SwingsAndComesBackToRestAlsoWhenItStartsOverMidway) {
  Stage stage([](const std::string&) {
    return R"({"clips": [{"layers": [{"hit": [0, 0, 10, 10]}]}, {"layers": [{"name": "pin", "clip": 0, "x": 40}]}]})";
  });
  stage.root().load("pins");
  const Clip pin = stage.root()["pin"];
  Scope scope(stage);
  shake(scope, pin, 40);
  stage.advanceTo(stage.now() + 100ms);
  EXPECT_NE(pin.position().x, 40);
  shake(scope, pin, 40);
  stage.advanceTo(stage.now() + 1s);
  EXPECT_EQ(pin.position().x, 40);
}

// Tiles count from 1 along the row. Two tiles in a selection are a complete move, one waits for a
// partner, none means that nothing is chosen. A blankTile board finds the partner itself: tile 2
// gives {2, 3} since the empty tile 3 is beside it, while tile 1 has no empty neighbour.
TEST(TileBoard, EachKindChoosesItsMoves) {
  using Kind = TileBoard::Kind;
  struct Case {
    Kind kind;
    TileBoard::Selection before;
    int tile;
    TileBoard::Selection after;
  };
  // Five tiles in a row; the third and, for pieces, the fifth are empty.
  for (const Case& c : std::vector<Case>{{Kind::blankTile, {}, 2, {2, 3}},
                                         {Kind::blankTile, {}, 1, {}},
                                         {Kind::blankTile, {}, 3, {}},
                                         {Kind::pair, {}, 3, {3}},
                                         {Kind::pair, {3}, 3, {}},
                                         {Kind::pair, {3}, 1, {3}},
                                         {Kind::pair, {3}, 4, {3, 4}},
                                         {Kind::pieceToEmpty, {}, 3, {}},
                                         {Kind::pieceToEmpty, {2}, 1, {2}},
                                         {Kind::pieceToEmpty, {2}, 5, {2}},
                                         {Kind::pieceToEmpty, {2}, 3, {2, 3}}}) {
    // A pair board has blank 0, which the layout does not contain, so the 9 at tile 3 is an
    // ordinary tile there. The second empty tile of pieceToEmpty lets {2} then 5 be refused for
    // distance alone; {2} then 1 is refused although adjacent, because 1 is occupied.
    const TileBoard board{.kind = c.kind,
                          .blank = c.kind == Kind::pair ? 0 : 9,
                          .layout = {1, 2, 9, 3, c.kind == Kind::pieceToEmpty ? 9 : 4},
                          .neighbours = {{2}, {1, 3}, {2, 4}, {3, 5}, {4}}};
    EXPECT_EQ(board.tap(c.before, c.tile), c.after) << static_cast<int>(c.kind) << ", tile " << c.tile;
  }
}

// The tour starts on cell 25, the last of five rows of five. 14 is two rows up and one column left
// (25 - 10 - 1), 18 one row up and two columns left (25 - 5 - 2). hopsTo() lists the cells passed,
// with the target but without the start.
TEST(Tour, JumpsStayOnTheBoardAndHopTheLongLegFirst) {
  Tour tour;
  const auto jumps = [&] {
    std::vector<int> cells;
    for (int cell = 1; cell <= Tour::cellCount; ++cell) {
      if (tour.canJumpTo(cell)) cells.push_back(cell);
    }
    return cells;
  };
  EXPECT_THAT(jumps(), ElementsAre(14, 18));
  EXPECT_THAT(tour.hopsTo(14), ElementsAre(20, 15, 14));
  EXPECT_THAT(tour.hopsTo(18), ElementsAre(24, 23, 18));
  tour.jumpTo(14);
  // Six knight's moves from 14 stay on the board, but 25 is absent from the list because the tour
  // has already been there.
  EXPECT_THAT(jumps(), ElementsAre(3, 5, 7, 17, 23));
}

// With the start on 25, these 24 jumps visit the whole board and end on 11. The centre, 13, was
// passed on the way, so the tour is not solved, and with no free cell left it is stuck.
TEST(Tour, FullTourThatEndsOffTheCentreIsADeadEnd) {
  Tour tour;
  for (const int cell :
       {18, 21, 12, 1, 8, 5, 14, 17, 24, 15, 4, 7, 16, 23, 20, 9, 2, 13, 6, 3, 10, 19, 22, 11}) {
    ASSERT_TRUE(tour.canJumpTo(cell)) << cell;
    tour.jumpTo(cell);
  }
  EXPECT_FALSE(tour.solved());
  EXPECT_TRUE(tour.stuck());
}

// Three by three, the outlets in the corners: 6 and 7 (frame 3) along the top, 8 and 9 (frame 4) along the
// foot.
//   6 1 7
//   2 3 4
//   8 5 9
const PipeLayout cornerBoard{.rows = {{6, 1, 7}, {2, 3, 4}, {8, 5, 9}}, .pairs = {{6, 7, 3}, {8, 9, 4}}};

// Entry k of the result is cell k + 1: first the pipe cells 1 to 5, then the outlets 6 to 9. The
// count comes from cornerBoard, so the board passed in must be built on that layout.
std::vector<int> looksOf(const PipeBoard& board) {
  std::vector<int> looks;
  for (int cell = 1; cell <= cornerBoard.cellCount(); ++cell) looks.push_back(board.look(cell));
  return looks;
}

// Neighbours come in the order right, left, above, below. Cell 1 lies between outlets 6 and 7 and
// yet lists only 3, so a line cannot find an outlet through neighbours() and has to test for the
// partner separately.
TEST(PipeBoard, OutletsAreNoOnesNeighbours) {
  EXPECT_THAT(cornerBoard.neighbours(6), ElementsAre(1, 2));
  EXPECT_THAT(cornerBoard.neighbours(1), ElementsAre(3));
  EXPECT_THAT(cornerBoard.neighbours(3), ElementsAre(4, 2, 1, 5));
  // Outlets 1 and 2 are partners side by side, and even so 2 does not list 1.
  const PipeLayout touching{.rows = {{1, 2, 3}}, .pairs = {{1, 2, 5}}};
  EXPECT_THAT(touching.neighbours(2), ElementsAre(3));
}

// A pipe cell on a line takes the frame of its pair, here 3, and the outlet drawn from is lit at
// once with look 2. Look 1 is an untouched cell.
TEST(PipeBoard, LinesRunThroughFreeCellsBesideTheHeadToThePartner) {
  PipeBoard board(cornerBoard);
  for (const int cell : {6, 2, 3, 4}) board.tap(cell);
  EXPECT_THAT(looksOf(board), ElementsAre(1, 3, 3, 3, 1, 2, 1, 1, 1));
  board.tap(9);  // Not the partner: the line is lost.
  EXPECT_THAT(looksOf(board), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1));

  for (const int cell : {6, 2, 3, 4, 7}) board.tap(cell);
  EXPECT_EQ(board.drawing(), std::nullopt);
  EXPECT_EQ(board.look(7), PipeBoard::litLook);
  board.tap(5);  // With no line under way a pipe cell does nothing,
  board.tap(8);
  board.tap(9);  // and so does the partner while the head is not beside it.
  EXPECT_EQ(board.drawing(), 8);
  // From outlet 8 the line reaches 5, whose neighbour 3 still carries the joined line from 6 to 7.
  // Running into it clears that line as well.
  board.tap(5);
  board.tap(3);  // Painted already: everything is lost, joined lines too.
  EXPECT_THAT(looksOf(board), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1));
}

TEST(PipeBoard, AJoinedOutletMayStartAgainAndEveryOutletLitSolves) {
  PipeBoard board(cornerBoard);
  for (const int cell : {6, 1, 7, 7, 4}) board.tap(cell);  // From a joined outlet, its old line stays.
  EXPECT_THAT(looksOf(board), ElementsAre(3, 1, 1, 3, 1, 2, 2, 1, 1));
  board.tap(7);  // The outlet being drawn from.
  EXPECT_THAT(looksOf(board), ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1));

  // The second line leaves 7 by 4, 3 and 2 and ends at 6, which is its partner although it is lit
  // already. Cell 5 stays free, and the line from 8 to 9 needs it.
  for (const int cell : {6, 1, 7, 7, 4, 3, 2, 6}) board.tap(cell);
  EXPECT_THAT(looksOf(board), ElementsAre(3, 3, 3, 3, 1, 2, 2, 1, 1));
  EXPECT_FALSE(board.solved());
  // Outlet 8 lights up as soon as its line starts, so three of the four outlets are lit here. The
  // board is solved when the line gets to 9.
  for (const int cell : {8, 5}) board.tap(cell);
  EXPECT_FALSE(board.solved());
  board.tap(9);
  EXPECT_TRUE(board.solved());
}

// Balls 1 and 2 stand in line on cells 2 and 1. In the first step ball 1 moves to 3 and ball 2
// keeps its place, since cell 2 was taken when the step began; it follows in the second step.
TEST(Maze, BallsInLineSetOffOneAfterAnotherAndLockOneAStep) {
  Maze maze{.balls = {{.home = 3, .cell = 2}, {.home = 8, .cell = 1}, {.home = 10, .cell = 9}}};
  // Index i holds the right-hand neighbour of cell i + 1: the next cell, or at the end of a row of
  // eight the cell itself, which acts as a wall. Cell 8 leads to 8, cell 9 to 10.
  for (size_t i = 0; i < Maze::cellCount; ++i)
    maze.right.at(i) = static_cast<int>(i % 8 == 7 ? i + 1 : i + 2);
  const auto step = [&] {
    const bool moved = maze.roll(90);
    if (moved) maze.lockOne();
    return std::vector{maze.balls[0].cell, maze.balls[1].cell, maze.balls[2].cell};
  };
  EXPECT_THAT(step(), ElementsAre(3, 1, 10));
  EXPECT_THAT(step(), ElementsAre(3, 2, 11));  // The third came home together with the first, and rolls on.
  EXPECT_THAT(step(), ElementsAre(3, 2, 12));  // The locked ball is in the second's way.
}

// The start on the left, the first switch 60 units on, the second 60 below it; each end 60 from its switch.
SwitchRouting routingBoard() {
  // The index in ends is the number of the end, so 3 to 7 are in use and the entries before them
  // are fillers.
  const RoutingTrack track{.start = {0, 0},
                           .firstSwitch = {60, 0},
                           .secondSwitch = {60, 60},
                           .ends = {{{}, {}, {}, {0, 60}, {60, -60}, {120, 0}, {120, 60}, {60, 120}}}};
  // The list gives the end for each colour, with index 0 unused: colour 1 belongs at end 3, 2 at
  // 4, 3 at 5 and 4 at 7. End 6 can be reached but belongs to no colour.
  return {track, {0, 3, 4, 5, 7}};
}

// Rolls the ball to an end and says which.
int rollHome(SwitchRouting& board) {
  // roll() gives 0 while the ball is under way. The limit of 100 frames turns a ball that gets
  // nowhere into a result of 0, not an endless loop.
  for (int frame = 0; frame < 100; ++frame)
    if (const int end = board.roll()) return end;
  return 0;
}

TEST(SwitchRouting, EachWayLeadsToItsEndAndTheSwitchCountsWhenTheBallGetsThere) {
  struct Way {
    int turnsFirst, turnsSecond, end;
  };
  // Unturned, the first switch sends the ball down to the second, and that one sends it left to
  // end 3. One or two turns of the first lead up to 4 or right to 5, so the second switch matters
  // only while the first is unturned.
  for (const Way way : {Way{0, 0, 3}, Way{0, 1, 6}, Way{0, 2, 7}, Way{1, 0, 4}, Way{2, 0, 5}}) {
    SwitchRouting board = routingBoard();
    board.start({1, 2, 3, 4});
    for (int i = 0; i < way.turnsFirst; ++i) board.turnFirst();
    for (int i = 0; i < way.turnsSecond; ++i) board.turnSecond();
    EXPECT_EQ(rollHome(board), way.end) << way.turnsFirst << " " << way.turnsSecond;
  }
  SwitchRouting board = routingBoard();
  board.start({1, 2, 3, 4});
  for (int frame = 0; frame < 10; ++frame) board.roll();  // Past the first switch and on its way down.
  board.turnFirst();
  EXPECT_EQ(rollHome(board), 3);
}

TEST(SwitchRouting, BothSwitchesComeBackToTheirFirstPosition) {
  SwitchRouting board = routingBoard();
  board.start({1, 2, 3, 4});
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    board.turnSecond();
    board.turnFirst();
    seen.push_back(board.second());
    EXPECT_EQ(board.first(), board.second());
  }
  // Three positions in a cycle: from 1, four turns give 2, 3, 1, 2.
  EXPECT_THAT(seen, ElementsAre(2, 3, 1, 2));
}

TEST(SwitchRouting, LampsAreLitByRightBallsAndPutOutByWrongOnes) {
  SwitchRouting board = routingBoard();
  board.start({1, 2, 3, 4});
  EXPECT_EQ(board.counter(), 6);
  const auto verdict = [&](int end) {
    const auto v = board.judge(end, true);
    return std::pair{v.right, v.lamp};
  };
  EXPECT_EQ(verdict(3), std::pair(true, 1));
  // The order handed to nextBall() takes effect when a new series begins. Until then the balls go
  // on in the order given to start(), so the second ball still has colour 2.
  board.nextBall({4, 3, 2, 1});
  EXPECT_EQ(verdict(3),
            std::pair(false, 4));  // Colour 2 belongs at 4: the last lamp goes out, the count back.
  board.nextBall({4, 3, 2, 1});
  EXPECT_EQ(verdict(5), std::pair(true, 1));
  board.nextBall({4, 3, 2, 1});
  EXPECT_EQ(verdict(7), std::pair(true, 2));
  EXPECT_FALSE(board.solved());
  EXPECT_EQ(board.counter(), 3);
  board.nextBall({4, 3, 2, 1});  // The series was lost: the fifth ball starts another, in the new order.
  EXPECT_TRUE(board.newSeries());
  EXPECT_EQ(board.counter(), 2);
  EXPECT_EQ(board.colour(), 4);
  EXPECT_EQ(board.livesLeft(), 4);
  // The new order 4, 3, 2, 1 belongs at ends 7, 5, 4, 3. These three calls stay within the series,
  // so the empty order is not used, and the last ball is judged without a nextBall() after it.
  for (const int end : {7, 5, 4}) {
    EXPECT_TRUE(board.judge(end, true).right);
    board.nextBall({});
  }
  EXPECT_TRUE(board.judge(3, true).right);
  EXPECT_TRUE(board.solved());
}

// The ends 3, 4, 5 and 7 are the right ones for colours 1 to 4, so it is the false passed to
// judge() that makes these balls wrong. Lamps go out from the last to the first, and the fourth
// wrong ball takes lamp 1.
TEST(SwitchRouting, AnUnlitBoardJudgesEveryBallWrongAndStopsAfterFour) {
  SwitchRouting board = routingBoard();
  board.start({1, 2, 3, 4});
  for (const int end : {3, 4, 5}) {
    EXPECT_FALSE(board.judge(end, false).right);
    EXPECT_FALSE(board.stopped());
    board.nextBall({});
  }
  EXPECT_EQ(board.judge(7, false).lamp, 1);
  EXPECT_TRUE(board.stopped());
  board.start({2, 1, 4, 3});  // A new game forgets the last one, even the switches.
  EXPECT_FALSE(board.stopped());
  EXPECT_EQ(board.first(), 1);
  EXPECT_EQ(board.ball().x, 0);
}

TEST(MemoryGrid, RoundsOneToSixWalkOneShuffleSharingACellAndTheSeventhStartsAfresh) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 generator(seed);
    MemoryGrid grid([&] { return std::uniform_real_distribution<double>()(generator); });
    std::vector<std::vector<int>> rounds;
    std::map<int, int> lit;
    for (int round = 1; round <= MemoryGrid::rounds; ++round) rounds.push_back(grid.deal());
    for (size_t k = 0; k < rounds.size(); ++k) {
      const std::set<int> cells(rounds[k].begin(), rounds[k].end());
      EXPECT_EQ(cells.size(), 4U);
      EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](int cell) { return cell >= 1 && cell <= 25; }));
      // k counts from 0, so this compares rounds 1 to 6 pairwise and leaves out the step from the
      // sixth to the seventh.
      if (k + 1 < 6) {
        EXPECT_EQ(rounds[k].back(), rounds[k + 1].front());
      }
      if (k < 6) {
        for (const int cell : cells) ++lit[cell];
      }
    }
    for (const auto& [cell, times] : lit) EXPECT_LE(times, 2) << "cell " << cell;
    // Six rounds of four cells are 24, less the five cells shared between successive rounds: 19.
    EXPECT_EQ(lit.size(), 19U);
  }
}

TEST(MemoryGrid, EveryTapOnALitCellIsAHitAndTheFourthTapJudges) {
  std::mt19937 generator(7);
  MemoryGrid grid([&] { return std::uniform_real_distribution<double>()(generator); });
  std::vector<int> looks;
  const std::vector<int> first = grid.deal();
  looks.push_back(grid.look());
  // A tap gives no verdict until the fourth. The same cell four times is still right, as hits are
  // counted and not distinct cells.
  for (int tap = 1; tap <= 3; ++tap) EXPECT_EQ(grid.tap(first[0]), std::nullopt);
  EXPECT_EQ(grid.tap(first[0]), true);

  const std::vector<int> second = grid.deal();
  looks.push_back(grid.look());
  // Four cells are lit, so the search ends at 5 at the latest.
  int unlit = 1;
  while (std::find(second.begin(), second.end(), unlit) != second.end()) ++unlit;
  grid.tap(second[0]);
  grid.tap(second[1]);
  grid.tap(second[2]);
  EXPECT_EQ(grid.tap(unlit), false);

  // The second round was lost, yet the rounds go on from the third. Each tap overwrites right, so
  // the check sees the verdict of the fourth.
  for (int round = 3; round <= MemoryGrid::rounds; ++round) {
    const std::vector<int> cells = grid.deal();
    looks.push_back(grid.look());
    std::optional<bool> right;
    for (const int cell : cells) right = grid.tap(cell);
    EXPECT_EQ(right, true);
  }
  EXPECT_THAT(looks, ElementsAre(2, 2, 3, 2, 3, 3, 2));
}

}  // namespace
}  // namespace latchkey
