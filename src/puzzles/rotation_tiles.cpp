/*
 * Each tap turns one tile by 90 degrees in 300 ms and then runs the shared test, which unlocks
 * input first and runs the tail only if all rotations equal their targets and the gates hold.
 */
#include "puzzles/rotation_tiles.hpp"

#include <algorithm>

namespace latchkey {

Step rotationTiles(const RotationTiles& rules) {
  return [rules](const Place& place) {
    const std::vector<Clip> tiles = place.numbered("m", rules.targets.size());
    const Condition onTargets([tiles, targets = rules.targets] {
      return std::equal(tiles.begin(), tiles.end(), targets.begin(),
                        [](const Clip& tile, int target) { return tile.pose().rotation == target; });
    });
    const Action test = Step{unlock(), when(onTargets && rules.gates, rules.tail)}.boundTo(place);
    for (const Clip& tile : tiles) {
      tile.onClick([&visit = place.visit, tile, test] {
        // Without the lock a second tap could read a rotation midway and leave the tile off its
        // quarter turns.
        visit.stage.lockInput();
        visit.scope.tween(tile, {{&Pose::rotation, tile.pose().rotation + 90}}, 300ms, test);
      });
    }
  };
}

}  // namespace latchkey
