#include <algorithm>

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

constexpr int unlit = 1;
constexpr int lit = 2;

/// The tablet's tiles, pressed along the serpent's path. Each right tile lights and adds a scale to the
/// serpent below; any other tile shakes, and puts every tile out and the scales back to none.
Step serpentTiles(std::vector<int> path, Step solved) {
  return [path = std::move(path), solved](const Place& place) {
    const auto entry = std::make_shared<std::vector<int>>();
    const std::vector<Clip> tiles = place.numbered("m", 25);
    const Clip scales = place["lod"];
    scales.show(1);
    int number = 0;
    for (const Clip& tile : tiles) {
      tile.show(unlit);
      tile.onClick([=, pressed = ++number, restX = tile.pose().x] {
        tile.show(lit);
        entry->push_back(pressed);
        const bool onPath =
            entry->size() <= path.size() && std::equal(entry->begin(), entry->end(), path.begin());
        if (!onPath) {
          entry->clear();
          for (const Clip& other : tiles) other.show(unlit);
          shake(place.visit.scope, tile, restX);
        }
        scales.show(static_cast<int>(entry->size()) + 1);
        if (onPath && entry->size() == path.size()) solved(place);
      });
    }
  };
}

/// One of the lid's eyes, filled by either eye stone; it counts as filled by the mark of `slotMark`.
Step eyeSocket(const std::string& spot, const std::string& picture, Item slotMark,
               const std::vector<Item>& fits) {
  const Step fill = [=](const Place& place) {
    Inventory& inventory = place.visit.inventory;
    const std::optional<Item> chosen = inventory.selected();
    if (!chosen || std::find(fits.begin(), fits.end(), *chosen) == fits.end()) return;
    place.visit.marks.used.insert(slotMark);
    inventory.remove(*chosen);
    reveal({picture, 400ms}, next())(place);
  };
  return [=](const Place& place) {
    return Step{skipWhen(Room(place.visit).used(slotMark)), conceal(picture), tap(spot, fill)}(place);
  };
}

}  // namespace

// The mosaic floor. A serpent of turquoise winds over the floor's twenty-five squares, and the tablet in the
// wall opens the door's grille when its tiles are pressed along it, head first. The serpent's head on the
// floor has two loose eye stones, which with the lapis drop of the offering block complete the serpent on the
// casket's lid; the casket then gives up the ankh that opens the door.
void mosaicFloor(Room& room) {
  constexpr View serpentHead{1}, tablet{2}, door{3};
  constexpr Item casket{77}, lapisDrop{78}, firstEye{79}, secondEye{80}, ankh{81};
  const Flag grilleRaised;
  const Step retireWhenBothEyes = when(room.taken({firstEye, secondEye}), retire(serpentHead));

  room.view(serpentHead)
      .closed({shownUntilTaken("eye1", firstEye), shownUntilTaken("eye2", secondEye)})
      .open({pickup("pt2", firstEye, retireWhenBothEyes), pickup("pt1", secondEye, retireWhenBothEyes)});

  // The grille rolls up in the room after the tablet has been put back, and the door's hotspot wakes at its
  // end.
  const Step raiseGrille = [door](const Place& place) {
    place.visit.views.release();
    place.visit.views.clipOf(door)["d1"].playFrom(2);
    place.clip.show(1);
  };
  room.view(tablet).open(
      serpentTiles(room.numbers("path"),
                   {set(grilleRaised), lock(), [door](const Place& place) { place.visit.views.enlist(door); },
                    retire(tablet), after(300ms, raiseGrille)}));

  const Step grilleRolledUp = [](const Place& place) {
    place.visit.stage.unlockInput();
    place.clip.show(3);
    place.visit.views.arm();
  };
  room.lockedView(door)
      .closed({skipWhen(grilleRaised, 3),
               inChild("d1", {onFrame("a1", {}), onFrame("a2", inView(grilleRolledUp))})})
      .stages({{use("mc1", ankh, {retire(door), reveal({"s1", 400ms}, inView(show(4)))}), conceal("s1")}})
      .on("a4", exitButton(Exit::withDoorSound));

  room.extra("m4", {{pickup("pt1", lapisDrop), pickup("pt2", casket)}});

  // The eyes fill left first, whichever stone goes in; the crown's slide opens once both are in.
  room.examine(casket, PanelFrame{12},
               {
                   eyeSocket("mc1", "s1", firstEye, {firstEye, secondEye}),
                   eyeSocket("mc2", "s2", secondEye, {firstEye, secondEye}),
                   {use("mc3", lapisDrop, reveal({"s3", 400ms}, next())), conceal("s3")},
                   exchange("pt1", casket, ankh, 300ms),
               });
}

}  // namespace latchkey
