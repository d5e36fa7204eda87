#pragma once

#include <array>

#include "puzzles/step.hpp"

namespace latchkey {

/// A figure drawn in one stroke, by taps from node to neighbouring node: each accepted tap draws the edge
/// between the stroke's end and the tapped node. An edge is drawn once, a node may be passed any number of
/// times, any node may start, and nothing can be undone but by building the figure afresh.
///
/// The nodes are prefix1 to prefixN (frame 1 unvisited, 2 visited); the edges are edge1 to edgeM (frame 1
/// undrawn, 2 drawn). The stroke's end glows.
struct OneStroke {
  /// For each node and each of its four directions, the neighbour that way and the edge between; a
  /// neighbour that is the node itself means none.
  struct Way {
    int to;
    int edge;
  };
  std::string nodes = "m";
  std::string edges = "r";
  std::vector<std::array<Way, 4>> ways;
  /// The frame each edge shows in the finished figure.
  std::vector<int> goal;
  Glow glow;
  /// Runs once the figure matches the goal, with the glow taken away and the input locked.
  Step tail;
};

Step oneStroke(const OneStroke& rules);

}  // namespace latchkey
