/*
 * Carries out the rectangle and matrix arithmetic for placing and clipping things on the stage.
 * Rectangles that do not meet yield one with no positive size instead of an error, and the other
 * rectangle operations test for that with empty(). Angles are taken in degrees and converted just
 * before the trigonometry.
 */
#include "platform/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace latchkey {

Rect Rect::intersection(const Rect& other) const {
  const double left = std::max(x, other.x);
  const double top = std::max(y, other.y);
  // May come out negative: spans 0 to 10 and 20 to 30 give a width of 10 - 20 = -10, which empty()
  // counts as empty.
  return {left, top, std::min(x + w, other.x + other.w) - left, std::min(y + h, other.y + other.h) - top};
}

Rect Rect::united(const Rect& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  const double left = std::min(x, other.x);
  const double top = std::min(y, other.y);
  return {left, top, std::max(x + w, other.x + other.w) - left, std::max(y + h, other.y + other.h) - top};
}

// The parts do not overlap. A 10 by 10 square at the origin with a hole at (2, 3) of 4 by 5 gives
// bands of 10 by 3 and 10 by 2, then sides of 2 by 5 and 4 by 5: 80 units of area, which is 100
// less 20.
std::vector<Rect> Rect::without(const Rect& hole) const {
  const Rect cut = intersection(hole);
  if (cut.empty()) return empty() ? std::vector<Rect>{} : std::vector<Rect>{*this};
  // Bands above and below the cut, full width; beside it, only as tall as the cut.
  std::vector<Rect> parts{{x, y, w, cut.y - y},
                          {x, cut.y + cut.h, w, y + h - cut.y - cut.h},
                          {x, cut.y, cut.x - x, cut.h},
                          {cut.x + cut.w, cut.y, x + w - cut.x - cut.w, cut.h}};
  // A hole that reaches an edge leaves a part of no width or height there.
  std::erase_if(parts, [](const Rect& part) { return part.empty(); });
  return parts;
}

Matrix Matrix::rotation(double degrees) {
  const double cos = std::cos(toRadians(degrees));
  const double sin = std::sin(toRadians(degrees));
  // With y downwards this turns clockwise: 90 degrees takes (1, 0) to (0, 1).
  return {cos, sin, -sin, cos, 0, 0};
}

Matrix Matrix::inverse() const {
  const double det = determinant();
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

// An affine map keeps the centre in the centre, so only the extents need working out. The absolute
// values add up the reach of both sides: a 4 by 2 box turned by 90 degrees becomes 2 by 4.
Rect Matrix::mapBox(const Rect& box) const {
  const Point middle = map(box.centre());
  const double w = std::abs(a) * box.w + std::abs(c) * box.h;
  const double h = std::abs(b) * box.w + std::abs(d) * box.h;
  return {middle.x - w / 2, middle.y - h / 2, w, h};
}

Matrix operator*(const Matrix& outer, const Matrix& inner) {
  // The inner map's shift goes through the whole outer map, so it is turned and scaled as well.
  const Point origin = outer.map({inner.tx, inner.ty});
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          origin.x,
          origin.y};
}

double toRadians(double degrees) { return degrees * std::numbers::pi / 180; }

double toDegrees(double radians) { return radians * 180 / std::numbers::pi; }

double normalisedAngle(double degrees) {
  // Rounds to the nearest whole turn, so 270 gives -90. Half turns can come out with either sign,
  // as 540 gives -180, and the next line settles them on 180.
  const double angle = std::remainder(degrees, 360);
  return angle == -180 ? 180 : angle;
}

}  // namespace latchkey
