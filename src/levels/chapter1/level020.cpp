/*
 * Wires a room as a chain of items, in which taking or using one thing is what moves the next view
 * on. Balls picked up in the chest fill the slot board, the turning maze comes after it, and the
 * crank, dagger and key then each pass from one view to the next. Progress is mostly read back
 * from the items themselves through taken and used conditions. In the maze tables, the entry at a
 * cell's place, counted from 1, is the cell reached in that direction, or the cell's own number
 * where the way is blocked: from 1, right gives 2 and up gives 1.
 */
#include "puzzles/item_steps.hpp"
#include "puzzles/slot_board.hpp"
#include "puzzles/turning_maze.hpp"

namespace latchkey {
namespace {

// The tables are laid out as the board is. Three passages are one-way: 27 to 35, 45 to 53 and 53 to 54.
Maze towerMaze() {
  // clang-format off
  return {
      .right = {
           2,  2,  3,  4,  6,  6,  7,  8,
          10, 11, 12, 13, 14, 15, 15, 16,
          17, 18, 19, 20, 21, 22, 24, 24,
          26, 26, 27, 29, 30, 31, 32, 32,
          34, 35, 36, 37, 37, 38, 39, 40,
          42, 43, 44, 45, 46, 47, 47, 48,
          50, 50, 51, 52, 54, 55, 55, 56,
          58, 59, 59, 60, 61, 62, 63, 64,
      },
      .up = {
           1,  2,  3,  4,  5,  6,  7,  8,
           1,  2, 11, 12,  5,  6, 15, 16,
           9, 18, 19, 20, 21, 22, 15, 24,
          17, 26, 27, 28, 29, 30, 23, 24,
          25, 26, 35, 28, 29, 38, 31, 40,
          33, 34, 35, 36, 37, 46, 39, 48,
          41, 42, 51, 52, 53, 46, 47, 56,
          49, 50, 59, 60, 61, 62, 55, 64,
      },
      .left = {
           1,  1,  3,  4,  5,  5,  7,  8,
           9,  9, 10, 11, 12, 13, 14, 16,
          17, 18, 19, 20, 21, 22, 23, 23,
          25, 25, 27, 28, 28, 29, 30, 31,
          33, 33, 34, 35, 36, 38, 39, 40,
          41, 41, 42, 43, 44, 45, 46, 48,
          49, 49, 51, 52, 53, 54, 54, 56,
          57, 57, 58, 60, 61, 62, 63, 64,
      },
      .down = {
           9, 10,  3,  4, 13, 14,  7,  8,
          17, 10, 11, 12, 13, 14, 23, 16,
          25, 18, 19, 20, 21, 22, 31, 32,
          33, 34, 35, 36, 37, 30, 39, 32,
          41, 42, 43, 44, 45, 38, 47, 40,
          49, 50, 43, 44, 53, 54, 55, 48,
          57, 58, 51, 52, 53, 54, 63, 56,
          57, 58, 59, 60, 61, 62, 63, 64,
      },
      .balls = {{.name = "b2", .home = 53}, {.name = "b3", .home = 63}, {.name = "b1", .home = 41}},
  };
  // clang-format on
}

}  // namespace

// The tower. The chest's three balls go into the maze, which hides a crank. The crank raises the grille
// before a dagger, and the dagger cuts open the purse on the bell rope that holds the door's key.
void tower(Room& room) {
  constexpr View niche{1}, chest{2}, bellRope{3}, maze{4}, door{5};
  constexpr Item bellBall{47}, crownBall{48}, starBall{49}, crank{50}, dagger{51}, key{52};
  // The chest's check, the maze's pictures and the slot board all share this list, so a change to
  // the set of balls reaches all three.
  const std::vector<Item> balls{bellBall, crownBall, starBall};
  // Needed because winning the maze uses no item that a condition could test.
  const Flag solved;

  // The balls lie side by side and can be taken in any order, so each pickup carries this step and
  // the last one retires the chest.
  const Step retireIfEmpty = when(room.taken(balls), retire(chest));
  room.view(chest)
      .changedWhen(room.taken(balls))
      .stages({
          tap("mc1"),
          {pickup("pt1", bellBall, retireIfEmpty), pickup("pt2", crownBall, retireIfEmpty),
           pickup("pt3", starBall, retireIfEmpty)},
      });
  // The flag is set before the 300ms pause, so a player who leaves during it comes back to stage
  // 4, the crank, and not to the maze.
  room.view(maze)
      .changedWhen(solved)
      .on(3, shownUntilTaken("crank", crank))
      .stages({
          {skipWhen(solved, 4), shownOnceUsed("s", balls), tap("rc")},
          slotBoard({.items = balls, .picturePrefix = "n"}),
          turningMaze(towerMaze(), {set(solved), pause(300ms, next())}),
          pickup("pt1", crank, retire(maze)),
      });
  room.view(niche)
      .changedWhen(room.used(crank))
      .on(3, shownUntilTaken("dagger", dagger))
      .stages({
          use("mc1", crank),
          pickup("pt1", dagger, retire(niche)),
      });
  room.view(bellRope)
      .changedWhen(room.used(dagger))
      .stages({
          tap("rc"),
          use("mc1", dagger),
          pickup("pt1", key, retire(bellRope)),
      });
  // Using the key doubles as the door's solved state, so no separate flag is set here.
  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
