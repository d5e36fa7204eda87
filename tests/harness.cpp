/*
 * Gives the tests their shared helpers: level numbers, solution texts, expected screens and a
 * scratch folder tied to an object's lifetime.
 */
#include "harness.hpp"

#include <cstdlib>
#include <sstream>

#include "levels/table.hpp"
#include "state/level.hpp"

namespace latchkey::test {

namespace fs = std::filesystem;

std::vector<int> everyLevel() {
  std::vector<int> levels;
  for (int level = 1; level <= levelCount; ++level) levels.push_back(level);
  return levels;
}

std::string solutionOf(int level) {
  return readFile(sourceFolder / "solutions" / (levelName(level) + ".play"));
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string screenAfter(int level) {
  // The last level is asked about first, so it gives "finalpage" whatever endsChapter says; a
  // level 7 that ends no chapter gives "f8".
  return level == levelCount ? "finalpage" : endsChapter(level) ? "main" : "f" + std::to_string(level + 1);
}

ScratchFolder::ScratchFolder() {
  std::string pattern = fs::temp_directory_path() / "latchkey-test-XXXXXX";
  // mkdtemp fills in the X characters in place, so path_ can be taken only after it.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("could not make " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::write(const std::string& name, const std::string& content) const {
  replaceFile(path_ / name, content);
  return path_ / name;
}

}  // namespace latchkey::test
