#pragma once

#include <filesystem>

#include "platform/sdl/painter.hpp"

namespace latchkey::sdl {

/// Draws in software without a window, with the same painter as the window.
class Camera {
 public:
  explicit Camera(const Assets& assets);

  void paint(DrawList sprites);
  /// Write what was painted last: the PNG at full size, the WebP at half. They throw if they cannot.
  void savePng(const std::filesystem::path& file) const;
  void saveSmallWebp(const std::filesystem::path& file) const;
  const Painter& painter() const { return painter_; }

 private:
  Surface canvas_;
  Painter painter_;
};

}  // namespace latchkey::sdl
