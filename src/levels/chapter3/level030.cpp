#include <array>

#include "puzzles/item_steps.hpp"
#include "puzzles/one_stroke.hpp"

namespace latchkey {
namespace {

/// The stars' ways: for each star and each of four directions, the star that way and the groove between.
/// A star that names itself has no neighbour that way.
std::vector<std::array<OneStroke::Way, 4>> starWays() {
  constexpr std::array<std::array<int, 20>, 4> neighbour{{
      {2, 3, 4, 4, 6, 7, 8, 8, 10, 11, 12, 12, 14, 15, 16, 16, 18, 18, 20, 20},
      {1, 1, 2, 3, 5, 5, 6, 7, 9, 9, 10, 11, 13, 13, 14, 15, 17, 17, 19, 19},
      {1, 19, 20, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 19, 20},
      {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 13, 17, 18, 16, 17, 18, 2, 3},
  }};
  constexpr std::array<std::array<int, 20>, 4> groove{{
      {1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12, 12, 13, 13, 30, 30},
      {1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11, 12, 13, 13, 30, 30},
      {14, 27, 28, 17, 14, 15, 16, 17, 18, 19, 29, 20, 21, 22, 23, 24, 25, 26, 27, 28},
      {14, 15, 16, 17, 18, 19, 29, 20, 21, 22, 23, 24, 21, 25, 26, 24, 25, 26, 27, 28},
  }};
  std::vector<std::array<OneStroke::Way, 4>> ways(20);
  for (size_t star = 0; star < ways.size(); ++star) {
    for (size_t direction = 0; direction < 4; ++direction) {
      ways[star][direction] = {neighbour[direction][star], groove[direction][star]};
    }
  }
  return ways;
}

/// Every groove is filled but the cracked one between the stars 8 and 12.
std::vector<int> finishedFigure() {
  std::vector<int> frames(30, 2);
  frames[20 - 1] = 1;
  return frames;
}

constexpr int pinCount = 4;

/// One bronze pin of the bar across the door: with the hook selected it fades out under the input lock, and
/// then the bar shows the next pin. `last` runs before the fade starts. Until then a tap on it without the
/// hook, or on a pin further on, shakes that pin.
Step pin(int number, Flag out, Item hook, Step last = {}) {
  const std::string spot = "mc" + std::to_string(number);
  const std::string picture = "s" + std::to_string(number);
  // Where the pins stand is taken as the stage is entered, before any of them shakes.
  const auto shaker = [](const Place& place, const std::string& name) -> Action {
    const Clip pin = place[name];
    return [&scope = place.visit.scope, pin, restX = pin.pose().x] { shake(scope, pin, restX); };
  };
  const Step notYet = [=](const Place& place) {
    for (int later = number + 1; later <= pinCount; ++later) {
      const std::string laterPin = "s" + std::to_string(later);
      place[laterPin].onClick(shaker(place, laterPin));
    }
  };
  const Step pull = [=](const Place& place) {
    const Action refuse = shaker(place, picture);
    place[spot].onClick([=] {
      Inventory& inventory = place.visit.inventory;
      if (inventory.selected() != hook) return refuse();
      out.set();
      last(place);
      place.visit.stage.lockInput();
      place.visit.scope.tween(place[picture], {{&Pose::alpha, 0}}, 400ms, [=] {
        place.visit.stage.unlockInput();
        next()(place);
      });
    });
  };
  return {skipWhen(out), notYet, pull};
}

}  // namespace

// The star chamber. A bronze bar, pinned across the door, hides the star slab on it. The hook from the
// offering table pulls the four pins one after another; then the slab can be looked at. Its twenty stars are
// joined by thirty grooves, one of them split by a crack, and the wall chart shows the figure drawn in one
// line without it: drawn so, star to star, the door opens.
void starChamber(Room& room) {
  constexpr View slab{1};
  constexpr Item hook{82};
  const std::array<Flag, 4> pinOut;
  const Flag solved;

  room.extra("m2", {pickup("pt1", hook)});
  room.extra("m3",
             {
                 pin(1, pinOut[0], hook),
                 pin(2, pinOut[1], hook),
                 pin(3, pinOut[2], hook),
                 pin(4, pinOut[3], hook,
                     {[=](const Place& place) { place.visit.inventory.remove(hook); }, unlockHotspot(slab)}),
             });

  // The slab stays open to a new figure after the solve, while the room shows the open door.
  const Step closeButton = [](const Place& place) {
    place["Down_btn1"].onClick([&visit = place.visit] {
      visit.sound.play(Effect::viewCloses);
      visit.views.close();
    });
  };
  room.lockedView(slab)
      .closed(skipWhen(solved, "a3"))
      .on("a2", {closeButton, oneStroke({
                                  .ways = starWays(),
                                  .goal = finishedFigure(),
                                  .glow = {.colour = 0xFFFF00, .blur = 5, .strength = 2},
                                  .tail = {set(solved), after(300ms, playFrom(3))},
                              })})
      .on("a3", exitButton(Exit::withDoorSound));
}

}  // namespace latchkey
