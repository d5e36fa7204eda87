#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/tile_swap.hpp"
#include "puzzles/two_dial_lock.hpp"

namespace latchkey {

// The transit room. The transit telescope in the door turns on two setting circles, each to be set on its
// meridian mark, both at once; behind them lie the planet tray and a drawer. The drawer holds a crank and a
// clockwork casket short of one cog; the casket keeps the sun key of the star lantern, and the crank, wound
// in the lantern, throws the tray's planets onto the wall each in its place. Set so, the tray gives the door
// key.
void transitRoom(Room& room) {
  constexpr View lantern{1}, door{2};
  constexpr Item crank{177}, cog{176}, sunKey{161};
  const Flag circlesSet, planetsPlaced, lanternOpen;

  // The sun key's own used mark stays unset: the lantern's flag is all that records it.
  const Step unlockLantern = [=](const Place& place) {
    if (place.visit.inventory.selected() != sunKey) return;
    place.visit.inventory.remove(sunKey);
    lanternOpen.set();
    place.clip.show(2);
  };
  // The crank is wound as often as the player likes, and stays in the hand; its icon dims while it turns.
  const auto crankIcon = [](const Place& place) { return place.visit.stage.root()["pannals.content.md177"]; };
  const Step windCrank = [=](const Place& place) {
    if (place.visit.inventory.selected() != crank) return;
    place.visit.marks.used.insert(crank);
    crankIcon(place).set(&Pose::alpha, 0);
    playFrom(3)(place);
  };
  const Step crankStops = [=](const Place& place) {
    crankIcon(place).set(&Pose::alpha, 1);
    place.clip.show(2);
  };
  // Once open, the lantern stands open in the room.
  room.view(lantern)
      .closed(visibleWhen("sideOpen", lanternOpen))
      .stages({
          {skipWhen(lanternOpen), tap("mc1", unlockLantern)},
          tap("mc2", windCrank),
          {unlock(), crankStops},
      });

  const TileSwap planetsToTheirPlaces{
      .prefix = "d",
      .board = {.kind = TileBoard::Kind::blankTile,
                .blank = 8,
                .layout = {4, 5, 3, 6, 8, 1, 2, 7},
                .neighbours = {{2, 7}, {1, 3, 4}, {2}, {2, 5}, {4, 6}, {5, 7}, {1, 8, 6}, {7}},
                .goal = room.numbers("planets")},
      .glow = whiteTileGlow,
      .gates = room.used(crank),
      .tail = {set(planetsPlaced), retire(lantern), drop(crank), pause(300ms, show("a4"))},
  };
  const Condition drawerEmpty = room.taken({crank, cog, sunKey});
  // What has been opened inside the drawer stays open: the drawer once anything is out of it, the box of
  // parts once its cog is out, the casket once the cog is in.
  const Condition crankTaken = room.taken(crank), cogTaken = room.taken(cog),
                  sunKeyTaken = room.taken(sunKey);
  const Condition drawerOpened{[=] { return crankTaken() || cogTaken() || sunKeyTaken(); }};
  const Condition casketOpened = room.used(cog);
  const Step behindTheCircles = {
      onFrame("a1", twoDialLock({.solved = circlesSet, .openFrame = 2})),
      onFrame("a2", {showClose(), skipWhen(planetsPlaced, "a4"), tap("mc1", show("a3")),
                     visibleWhen("drawerOpen", drawerOpened), when(!drawerEmpty, tap("mc2", show("a6"))),
                     visibleWhen("mc2", !drawerEmpty)}),
      onFrame("a3", {hideClose(), backTo("Down_btn1", "a2"), tileSwap(planetsToTheirPlaces)}),
      onFrame("a4", {showClose(), pickup("pt4", doorKey)}),
      // The drawer leaves the close button as it finds it: its own way back leads out.
      onFrame("a6",
              {backTo("Down_btn2", "a2"), visibleWhen("casketShut", !casketOpened),
               visibleWhen("casketOpen", casketOpened),
               visibleWhen("sunKeyInCasket", casketOpened && !sunKeyTaken), visibleWhen("boxShut", !cogTaken),
               visibleWhen("boxOpen", cogTaken), visibleWhen("mc4", !cogTaken),
               when(!cogTaken, tap("mc4", show("a7"))), visibleWhen("mc5", !sunKeyTaken),
               when(!sunKeyTaken, tap("mc5", show("a8"))), pickup("pt3", crank)}),
      onFrame("a7", {hideClose(), pickup("pt1", cog), backTo("Down_btn3", "a6")}),
      onFrame("a8", {useAndReveal("rc1", cog, {"n1", 400ms}), hideClose(), backTo("Down_btn4", "a6")}),
      onFrame("a9", {pickup("pt2", sunKey), hideClose(), backTo("Down_btn5", "a6")}),
  };
  room.view(door)
      .closed(skipWhen(circlesSet, 4))
      .open({skipWhen(room.taken(doorKey), "a3"), inChild("dor", behindTheCircles)})
      .on("a3", slideAwayExit({.door = door, .slot = "mc1"}))
      .on("a4", {});
}

}  // namespace latchkey
