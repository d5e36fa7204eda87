/*
 * Draws a figure from taps on its nodes: the first tap sets the stroke's end, and a later one
 * counts if an undrawn edge joins that end to the tapped node. The edge frames record the drawing
 * and are compared with the goal after each tap. All click handlers share the one stroke end.
 */
#include "puzzles/one_stroke.hpp"

#include <memory>
#include <optional>

namespace latchkey {
namespace {

constexpr int visited = 2;
constexpr int drawn = 2;

}  // namespace

Step oneStroke(const OneStroke& rules) {
  return [rules](const Place& place) {
    const std::vector<Clip> nodes = place.numbered(rules.nodes, rules.ways.size());
    const std::vector<Clip> edges = place.numbered(rules.edges, rules.goal.size());
    // The stroke's end, counted from 1; none before the first tap.
    const auto end = std::make_shared<std::optional<int>>();

    // Node 0 stands for none and just takes the glow away.
    const auto glowOn = [=](int node) {
      for (const Clip& each : nodes) each.setGlow(std::nullopt);
      if (node > 0) nodes.at(node - 1).setGlow(rules.glow);
    };
    const auto finished = [=] {
      for (size_t k = 0; k < edges.size(); ++k) {
        if (edges[k].frame() != rules.goal[k]) return false;
      }
      return true;
    };
    for (int number = 1; number <= static_cast<int>(nodes.size()); ++number) {
      nodes[number - 1].onClick([=] {
        const Clip& tapped = nodes.at(number - 1);
        if (!*end) {
          *end = number;
          tapped.show(visited);
          glowOn(number);
        } else {
          for (const OneStroke::Way& way : rules.ways.at(**end - 1)) {
            const Clip& edge = edges.at(way.edge - 1);
            // Passes over directions without a neighbour and edges already drawn. Two nodes joined
            // by two edges can therefore be linked twice, once along each.
            if (way.to != number || way.to == **end || edge.frame() == drawn) continue;
            edge.show(drawn);
            tapped.show(visited);
            glowOn(number);
            *end = number;
            // One tap draws one edge. The end has moved by now, while the loop still walks the
            // ways of the old one.
            break;
          }
        }
        if (!finished()) return;
        glowOn(0);
        place.visit.stage.lockInput();
        rules.tail(place);
      });
    }
  };
}

}  // namespace latchkey
