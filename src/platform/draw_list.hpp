#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace latchkey {

/// A baked picture and where it lies in its clip.
struct Picture {
  std::string file;
  Rect box;
  bool opaque = false;
};

/// An outer glow. `blur` is in stage units; `strength` multiplies the blurred outline's opacity.
struct Glow {
  std::uint32_t colour = 0xFFFFFF;
  double blur = 0;
  double strength = 1;

  friend bool operator==(const Glow&, const Glow&) = default;
};

/// One line of text, its baseline on the origin.
struct Lettering {
  std::string text;
  double size = 0;
  std::uint32_t colour = 0;
  /// The share of the width that lies left of the origin: 0.5 centres the line.
  double anchor = 0;

  friend bool operator==(const Lettering&, const Lettering&) = default;
};

/// A picture, a picture's glow alone, or (without a picture) lettering.
struct Sprite {
  /// Shares ownership with its scene, so a cache can tell when the scene has gone.
  std::shared_ptr<const Picture> picture;
  std::optional<Glow> glow;
  Lettering lettering;
  Matrix toStage;
  double alpha = 1;

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// Everything on the screen, back to front.
using DrawList = std::vector<Sprite>;

}  // namespace latchkey
