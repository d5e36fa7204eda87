#pragma once

#include <filesystem>
#include <string>

namespace latchkey {

/// The folder of baked assets.
class Assets {
 public:
  /// Throws std::runtime_error with one line if nothing has been baked there.
  explicit Assets(const std::filesystem::path& folder);

  /// The text of a scene such as "rooms/level002". Throws if there is none.
  std::string scene(const std::string& name) const;
  std::filesystem::path picture(const std::string& file) const { return folder_ / "pictures" / file; }
  std::filesystem::path sound(const std::string& name) const { return folder_ / "sounds" / (name + ".wav"); }
  std::filesystem::path font() const { return folder_ / "font.ttf"; }
  /// As the desktop's menus show it; the bitmap of the same size is the window's own.
  std::filesystem::path icon(int size) const {
    return folder_ / "icons" / ("latchkey-" + std::to_string(size) + ".png");
  }
  std::filesystem::path windowIcon(int size) const {
    return folder_ / "icons" / ("latchkey-" + std::to_string(size) + ".bmp");
  }

  /// The address of one of the game's own pages, such as "privacy".
  std::string pageLink(const std::string& name) const { return pages_ + name + ".html"; }
  bool isPageLink(const std::string& link) const;

 private:
  std::filesystem::path folder_;
  std::string pages_;
};

}  // namespace latchkey
