#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player.hpp"

namespace latchkey::test {

inline const std::filesystem::path sourceFolder = LATCHKEY_SOURCE;

inline Platform::Setup bakedSetup() { return {Assets(LATCHKEY_ASSETS)}; }

/// 1 to 100.
std::vector<int> everyLevel();
std::string solutionOf(int level);
std::vector<std::string> linesOf(const std::string& text);
/// The main timeline's label after the level's exit.
std::string screenAfter(int level);

/// A fresh, empty folder that goes with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& path() const { return path_; }
  /// Returns the file's path.
  std::filesystem::path write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace latchkey::test
