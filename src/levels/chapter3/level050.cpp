#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

constexpr int dotCount = 5;
/// The shrine's sign: its five corners joined by the ring round them and by three lines across.
constexpr std::array<std::pair<int, int>, 8> figure{
    {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}, {2, 4}, {3, 5}, {2, 5}}};

/// The stroke is drawn in the temple's turquoise, which stands out from the sandstone of the slab.
constexpr LineStyle rubberLine{.width = 3, .colour = 0x2CA8A0};
constexpr LineStyle drawnLine{.width = 6, .colour = 0x2CA8A0};
constexpr Glow lineGlow{.colour = 0x9CF0E0, .blur = 8, .strength = 3};

std::pair<int, int> edge(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

bool inFigure(std::pair<int, int> line) {
  return std::find(figure.begin(), figure.end(), line) != figure.end();
}

/// One stroke, from a press on a dot to the release: a line follows the pointer from the last dot reached,
/// and reaching a dot joined to it by a line not yet drawn draws that line. Lifting the pointer before every
/// line is drawn wipes the figure; drawing them all runs `drawn`.
Step oneStroke(Flag solved, Step drawn) {
  return [=](const Place& place) {
    struct Stroke {
      std::set<std::pair<int, int>> lines;
      std::vector<Clip> segments;
      Clip rubber;
      int current = 0;
    };
    const auto stroke = std::make_shared<Stroke>();
    const Clip proxy = place["dragclip"];
    const Clip lines = place["cont"];
    Scope& scope = place.visit.scope;
    Stage& stage = place.visit.stage;
    const auto dot = [place](int number) { return place["d" + std::to_string(number)]; };

    const auto newRubber = [=](int from) {
      stroke->rubber = lines.addEmpty("line" + std::to_string(stroke->segments.size() + 1));
      stroke->rubber.setGlow(lineGlow);
      stroke->rubber.lineStyle(rubberLine);
      stroke->rubber.lineMoveTo(dot(from).position());
      stroke->current = from;
    };
    const auto endStroke = [=, &scope, &stage] {
      stage.stopDrag();
      scope.listen(Gesture::move, {});
      scope.listen(Gesture::release, {});
      scope.eachFrame({});
    };
    const auto wipe = [=] {
      stroke->rubber.remove();
      for (const Clip& segment : stroke->segments) segment.remove();
      stroke->segments.clear();
      stroke->lines.clear();
      stroke->current = 0;
    };

    const Action follow = [=] {
      if (!proxy.alive()) return endStroke();
      stroke->rubber.clearLines();
      stroke->rubber.lineMoveTo(dot(stroke->current).position());
      stroke->rubber.lineTo(proxy.position());
    };
    const Action reachDots = [=, &stage] {
      if (!proxy.alive()) return endStroke();
      stage.startDrag(proxy);
      for (int number = 1; number <= dotCount; ++number) {
        const std::pair<int, int> line = edge(stroke->current, number);
        if (number == stroke->current || !inFigure(line) || stroke->lines.contains(line)) continue;
        if (!proxy.overlaps(dot(number))) continue;
        stroke->lines.insert(line);
        stroke->rubber.clearLines();
        stroke->rubber.lineStyle(drawnLine);
        stroke->rubber.lineMoveTo(dot(stroke->current).position());
        stroke->rubber.lineTo(dot(number).position());
        stroke->segments.push_back(stroke->rubber);
        newRubber(number);
        return;
      }
    };
    const Action letGo = [=] {
      endStroke();
      if (!proxy.alive()) return;
      if (stroke->lines.size() == figure.size()) {
        for (int number = 1; number <= dotCount; ++number) dot(number).disarm();
        stroke->rubber.clearLines();
        solved.set();
        drawn(place);
        return;
      }
      wipe();
      place.clip.show(1);
      place.clip.show(2);
    };

    for (int number = 1; number <= dotCount; ++number) {
      dot(number).onPress([=, &scope, &stage] {
        newRubber(number);
        stage.startDrag(proxy);
        scope.listen(Gesture::move, follow);
        scope.listen(Gesture::release, letGo);
        scope.eachFrame(reachDots);
      });
    }
  };
}

}  // namespace

// The inner sanctum. The shrine's sign is cut into the altar between five lapis studs; traced in one stroke,
// without going over a line twice, it opens the altar's hollow, where the bronze flame that the sanctum's
// door waits for lies. Through the door the chapter ends.
void innerSanctum(Room& room) {
  constexpr View altar{1}, door{2};
  constexpr Item flame{162};
  const Flag solved;

  room.view(altar).changedWhen(solved).stages({
      {skipWhen(solved, 3), tap("mc1")},
      {zoomedIn(), oneStroke(solved, pause(300ms, show(3)))},
      {showClose(), pickup("pt1", flame, retire(altar))},
  });
  room.door(door, room.used(flame), "a3").open(keyInDoor(flame, retire(door)));
}

}  // namespace latchkey
