#pragma once

// Plane geometry in stage units: x to the right, y downwards, angles in degrees clockwise.

#include <vector>

namespace latchkey {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool encloses(const Rect& r) const {
    return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
  }
  bool overlaps(const Rect& other) const { return !intersection(other).empty(); }
  Rect intersection(const Rect& other) const;
  /// The smallest rectangle around both; an empty one adds nothing.
  Rect united(const Rect& other) const;
  /// At most four rectangles that together cover what of this one lies outside `hole`.
  std::vector<Rect> without(const Rect& hole) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
  static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  static Matrix rotation(double degrees);

  double determinant() const { return a * d - b * c; }
  /// Meaningless when the determinant is 0.
  Matrix inverse() const;
  Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The bounding box of the mapped rectangle.
  Rect mapBox(const Rect& box) const;

  /// Applies `inner` first.
  friend Matrix operator*(const Matrix& outer, const Matrix& inner);
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

double toRadians(double degrees);
double toDegrees(double radians);
/// The same direction in the range above -180 up to 180.
double normalisedAngle(double degrees);

inline constexpr Rect stageRect{0, 0, 800, 480};
/// Pictures are baked, and the screen is composed, at this many pixels to a stage unit.
inline constexpr int pixelsPerUnit = 2;

}  // namespace latchkey
