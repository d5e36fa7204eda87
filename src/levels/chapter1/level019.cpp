#include "puzzles/item_steps.hpp"
#include "puzzles/rotation_tiles.hpp"
#include "puzzles/screw_panel.hpp"

namespace latchkey {

// The workshop. The cupboard's four tiles must point as their tools do: on the wall, in the vice, on the
// lathe and behind the screwed-down cover. The cupboard holds the door's key.
void workshop(Room& room) {
  constexpr View toolWall{1}, caddy{2}, vice{3}, lathe{4}, cupboard{5}, door{6};
  constexpr Item screwdriver{45}, key{46};
  constexpr int tilesFrame = 2, coverFrame = 3, keyFrame = 6;
  const Flag sawSeen, hammerSeen, chiselSeen, solved;
  const ScrewPanel cover{.prefix = "r", .tool = screwdriver, .dropY = 320};

  const Step showCover = visibleWhen("cover", !cover.open());
  const Step showScrews = [cover](const Place& place) {
    const std::vector<Clip> screws = place.numbered("s", cover.removed.size());
    for (size_t k = 0; k < screws.size(); ++k) screws[k].setVisible(!cover.removed[k]());
  };

  room.view(toolWall).changedWhen(sawSeen).open(set(sawSeen));
  room.view(vice).changedWhen(hammerSeen).open(set(hammerSeen));
  room.view(lathe).changedWhen(chiselSeen).open(set(chiselSeen));
  room.view(caddy).changedWhen(room.taken(screwdriver)).open(pickup("pt1", screwdriver, retire(caddy)));
  room.view(cupboard)
      .closed({skipWhen(solved, 3), showCover})
      .on(3, shownUntilTaken("key", key))
      .stages({
          {skipWhen(solved, keyFrame), showCover, showScrews, tap("mc1", show(tilesFrame)),
           tap("mc2", show(coverFrame))},
          {zoomedIn(), rotationTiles({
                           .targets = room.numbers("angles"),
                           .gates = sawSeen && hammerSeen && chiselSeen && cover.open(),
                           .tail = {set(solved), showClose(), retire(toolWall, vice, lathe),
                                    pause(300ms, show(keyFrame))},
                       })},
          // The back button is armed first, as an open cover jumps straight on to the next stage.
          {zoomedIn(), screwPanel(cover)},
          {},
          pickup("pt1", key, retire(cupboard)),
      });
  room.door(door, room.used(key)).stages({keyInDoor(key, {retire(door), sound(Effect::solved)})});
}

}  // namespace latchkey
