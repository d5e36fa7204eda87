// The puzzles' rules as plain values. Their clips are exercised by the rooms' solutions and scripts.

#include <gmock/gmock.h>

#include "puzzles/knights_tour.hpp"
#include "puzzles/tile_swap.hpp"
#include "puzzles/turning_maze.hpp"

namespace latchkey {
namespace {

using testing::ElementsAre;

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
    const TileBoard board{.kind = c.kind,
                          .blank = c.kind == Kind::pair ? 0 : 9,
                          .layout = {1, 2, 9, 3, c.kind == Kind::pieceToEmpty ? 9 : 4},
                          .neighbours = {{2}, {1, 3}, {2, 4}, {3, 5}, {4}}};
    EXPECT_EQ(board.tap(c.before, c.tile), c.after) << static_cast<int>(c.kind) << ", tile " << c.tile;
  }
}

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
  EXPECT_THAT(jumps(), ElementsAre(3, 5, 7, 17, 23));
}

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

TEST(Maze, BallsInLineSetOffOneAfterAnotherAndLockOneAStep) {
  Maze maze{.balls = {{.home = 3, .cell = 2}, {.home = 8, .cell = 1}, {.home = 10, .cell = 9}}};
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

}  // namespace
}  // namespace latchkey
