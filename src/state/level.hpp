#pragma once

#include <array>
#include <compare>
#include <string>

namespace latchkey {

inline constexpr int levelsPerChapter = 25;
inline constexpr int chapterCount = 4;
inline constexpr int levelCount = levelsPerChapter * chapterCount;

/// The first level of each chapter in play order: manor, ship, temple, observatory.
inline constexpr std::array<int, chapterCount> chapterStarts{1, 51, 26, 76};

constexpr bool endsChapter(int level) { return level % levelsPerChapter == 0; }

/// The place of the level's chapter in play order, from 0.
constexpr size_t chapterOf(int level) {
  size_t chapter = 0;
  while (level < chapterStarts.at(chapter) || level >= chapterStarts.at(chapter) + levelsPerChapter)
    ++chapter;
  return chapter;
}

/// "level007": what the level's art, solution and walkthrough page are called.
inline std::string levelName(int level) { return "level" + std::to_string(1000 + level).substr(1); }

}  // namespace latchkey
