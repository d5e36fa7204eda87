#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr size_t bellCount = 5;
constexpr int bellStill = 1;
constexpr int bellRinging = 2;
constexpr Time ring = 200ms;

}  // namespace

// The bell shrine. The plaque above the frame shows seven bells struck from left to right, each drawn at the
// size of the bell that is meant. Two of the frame's five bells are twins, so either serves where the plaque
// shows their size. Striking the bells in the plaque's order opens the door; a slip is kept until the bells
// are shown again.
void bellShrine(Room& room) {
  constexpr View bells{1};
  const Flag solved;
  const std::vector<int> rings = room.numbers("rings");
  const std::vector<int> sizeOfBell = room.numbers("bells");

  const auto followsThePlaque = [=](const std::vector<int>& struck) {
    if (struck.size() != rings.size()) return false;
    for (size_t i = 0; i < struck.size(); ++i) {
      if (sizeOfBell.at(static_cast<size_t>(struck[i] - 1)) != rings[i]) return false;
    }
    return true;
  };

  room.door(bells, solved, "a3", Exit::withDoorSound).open([=](const Place& place) {
    const auto struck = std::make_shared<std::vector<int>>();
    int number = 0;
    for (const Clip& bell : place.numbered("m", bellCount)) {
      bell.show(bellStill);
      bell.onClick([=, &visit = place.visit, struckBell = ++number] {
        bell.show(bellRinging);
        struck->push_back(struckBell);
        if (!followsThePlaque(*struck)) {
          visit.scope.after(ring, [bell] { bell.show(bellStill); });
          return;
        }
        solved.set();
        visit.stage.lockInput();
        visit.views.retire(bells);
        after(ring, {inChild(bell.name(), show(bellStill)), releaseView(), openDoor()})(place);
      });
    }
  });
}

}  // namespace latchkey
