#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/geometry.hpp"

namespace latchkey::bake {

/// A flat thing turned in perspective about a line through `hinge`: upright for a door, level for a lid.
struct Swing {
  bool upright = true;
  /// Positive turns it away from the viewer.
  double degrees = 0;
  Point hinge;
  Point vanishingPoint;
};

/// A run of still shapes, in its clip's units.
struct Drawing {
  /// The inside of an <svg> element, definitions included.
  std::string content;
  std::optional<Rect> crop;
  std::optional<Swing> swing;
  /// It has no sharp edge, so it is kept small and stretched when it is loaded.
  bool soft = false;
  /// "file:line" of its first shape.
  std::string where;

  /// The same for drawings that look the same, and different otherwise.
  std::string key() const;
};

struct Rastered {
  /// Empty if the drawing shows nothing; no file is written then.
  Rect box;
  bool opaque = false;
};

/// Writes the drawing as a WebP picture cut down to what shows. Safe to call from several threads.
Rastered rasterise(const Drawing& drawing, const std::filesystem::path& file);

}  // namespace latchkey::bake
