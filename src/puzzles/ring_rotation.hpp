#pragma once

// Twelve pieces on six triangles that share their corners: each rotator passes the pieces of its triangle
// one place along, and the pieces fly there along a curve before they take their new looks.

#include <array>

#include "puzzles/step.hpp"

namespace latchkey {

/// The looks of the twelve pieces, by piece number from 1.
class Ring {
 public:
  static constexpr size_t pieces = 12;
  static constexpr size_t rotators = 6;
  /// Rotator k turns pieces a, b, c: a goes to b's place, b to c's, c to a's.
  static constexpr std::array<std::array<int, 3>, rotators> triangles{
      {{1, 2, 3}, {2, 4, 5}, {5, 6, 7}, {7, 8, 9}, {9, 10, 11}, {3, 11, 12}}};

  explicit Ring(std::array<int, pieces> looks) : looks_(looks) {}

  int look(int piece) const { return looks_.at(static_cast<size_t>(piece - 1)); }
  /// Rotator from 1.
  void turn(int rotator);
  bool operator==(const Ring&) const = default;

 private:
  std::array<int, pieces> looks_;
};

struct RingRotation {
  std::array<int, Ring::pieces> start;
  std::array<int, Ring::pieces> goal;
  /// The waypoint clip of each piece of each triangle, in the order of its pieces.
  std::array<std::array<int, 3>, Ring::rotators> waypoints;
  Step tail;
};

/// The pieces are "m1" to "m12", the waypoints "m13" on, the rotators "r1" to "r6". Every entry of the
/// stage starts from the start layout.
Step ringRotation(const RingRotation& rules);

}  // namespace latchkey
