#pragma once

// Readers for the attributes that speak of frames.

#include <nlohmann/json.hpp>
#include <vector>

#include "element.hpp"
#include "stage/scene.hpp"

namespace latchkey::bake {

using Spans = std::vector<FrameSpan>;

/// From data-frame="1,3-5,9-".
Spans spansOf(const Element& element);
Spans intersect(const Spans& a, const Spans& b);
/// The highest frame that the spans name.
int lastNamedFrame(const Spans& spans);

/// From data-keys="3:; 12: x=40 rotate=90". `toClip` takes the element's own units to its parent clip's.
nlohmann::json keysOf(const Element& element, const Matrix& toClip);

struct HeldAngle {
  FrameSpan span;
  double degrees = 0;
};

/// From an attribute such as "3: 0; 16: 75": eased in between, and held before the first and after the last.
std::vector<HeldAngle> anglesOf(const Element& element, const std::string& attribute);

}  // namespace latchkey::bake
