#pragma once

#include <algorithm>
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

/// How code draws lines: `width` in the clip's units, with round ends and joins.
struct LineStyle {
  double width = 1;
  std::uint32_t colour = 0;
  double alpha = 1;

  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

/// One line drawn by code, through its points in the clip's units.
struct Stroke {
  LineStyle style;
  std::vector<Point> points;

  friend bool operator==(const Stroke&, const Stroke&) = default;
  /// Around the points, taking in the width.
  Rect box() const {
    if (points.empty()) return {};
    Point low = points.front();
    Point high = low;
    for (const Point& p : points) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const double r = style.width / 2;
    return {low.x - r, low.y - r, high.x - low.x + 2 * r, high.y - low.y + 2 * r};
  }
};

/// A picture, a picture's glow alone, a stroke or its glow alone, or (without either) lettering.
struct Sprite {
  /// Shares ownership with its scene, so a cache can tell when the scene has gone.
  std::shared_ptr<const Picture> picture;
  std::shared_ptr<const Stroke> stroke;
  std::optional<Glow> glow;
  Lettering lettering;
  Matrix toStage;
  double alpha = 1;

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// Everything on the screen, back to front.
using DrawList = std::vector<Sprite>;

}  // namespace latchkey
