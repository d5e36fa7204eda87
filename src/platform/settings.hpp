#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace latchkey {

/// What whoever installs the game may set. An empty text means "not set".
struct Settings {
  /// By level number. A level without an entry uses the game's own page.
  std::map<int, std::string> walkthroughLinks;
  std::string privacyLink;
  std::string moreGamesLink;
  std::string videoAppId;
  std::string videoZone;
  std::string bannerAppId;
  std::string bannerUnit;
  /// Overrides the name of the operating system.
  std::string systemName;
};

/// Throws std::runtime_error with one line that names the file and what is wrong with it.
Settings readSettings(const std::filesystem::path& file);

/// An http or https address without spaces or control characters.
bool isWebAddress(std::string_view link);

}  // namespace latchkey
