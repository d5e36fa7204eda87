#include <cmath>

#include "puzzles/cups_and_ball.hpp"
#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {

// The instrument maker's. Three brass domes on the bench hide a glass star; follow it through three shuffles
// in a row and the bench gives up a token, which the brass astronomer takes for an order card. Unfolded, the
// card draws the maker's orrery, each planet with its moons; the planet cabinet's eight knobs each take a
// moon a tap, and when every planet has its moons the drawer opens on the door key. The door slides on a
// drive whose cog lies on the floor, and a telescope tube leans across it until it is set aside. The crank on
// the rack winds the tool chest open for an oil can, which sets the drive turning, though the door slides
// without it.
void instrumentMakers(Room& room) {
  constexpr View toolRack{1}, toolChest{2}, domes{3}, astronomer{4}, planetCabinet{5}, doorDrive{6}, door{7};
  constexpr Item crank{164}, cog{165}, oilCan{166}, orderCard{167}, token{168};
  const Flag chestWound, gameWon, cardUnfolded, drawerOpen, coverOpen, tubeAside;

  room.view(toolRack).changedWhen(room.taken(crank)).open(pickup("pt1", crank, retire(toolRack)));

  // Held, the crank in the chest turns with the pointer about its socket; let go on it, it winds the drawer
  // out with two more turns, which take as long as the drawer's slide.
  const Step turnsWithPointer = [](const Place& place) {
    Visit& visit = place.visit;
    const Clip handle = place["crank"];
    place["mc2"].onPress([&visit, handle] {
      const auto angleOfPointer = [&visit, handle] {
        const Point hub = handle.positionOnStage();
        const Point at = visit.stage.pointer();
        return toDegrees(std::atan2(at.y - hub.y, at.x - hub.x));
      };
      const double grippedAt = angleOfPointer() - handle.pose().rotation;
      visit.scope.listen(Gesture::move, [=] { handle.set(&Pose::rotation, angleOfPointer() - grippedAt); });
      visit.scope.listen(Gesture::release, [&visit] {
        visit.scope.listen(Gesture::move, {});
        visit.scope.listen(Gesture::release, {});
      });
    });
  };
  const Step windsRound = [](const Place& place) {
    const Clip handle = place["crank"];
    place.visit.scope.tween(handle, {{&Pose::rotation, handle.pose().rotation + 720}}, 300ms, {},
                            Easing::linear);
  };
  room.view(toolChest)
      .changedWhen(chestWound)
      .stages({
          use("mc1", crank),
          {skipWhen(chestWound, "a3"), turnsWithPointer,
           tap("mc2", {set(chestWound), windsRound, playFrom(3)})},
          {unlock(), pickup("pt1", oilCan, retire(toolChest))},
      });

  room.extra("m8", {pickup("pt1", cog)});

  room.view(domes).changedWhen(gameWon).stages(
      {cupsAndBall({.won = gameWon, .prize = token, .view = domes})});

  room.view(astronomer)
      .changedWhen(room.used(token))
      .stages({
          use("mc1", token),
          pickup("pt1", orderCard, retire(astronomer)),
      });
  room.examine(orderCard, PanelFrame{20}, {tapOnce("mc1", cardUnfolded), {}});

  room.view(planetCabinet)
      .changedWhen(drawerOpen)
      .stages({
          {skipWhen(drawerOpen, 4), showClose(), tap("mc1")},
          {zoomedIn(), dialLock({
                           .targets = room.numbers("moons"),
                           .gates = cardUnfolded,
                           .tail = {set(drawerOpen), drop(orderCard), pause(300ms, show(4))},
                       })},
          {showClose(), pickup("pt1", doorKey, retire(planetCabinet))},
      });

  // The drive box in the room shows the cog on its axle once it is fitted.
  room.view(doorDrive)
      .closed({visibleWhen("n1", room.used(cog)), skipWhen(coverOpen, 3)})
      .stages({
          tapOnce("mc1", coverOpen),
          use("mc2", cog),
          use("mc3", oilCan, {retire(doorDrive), playFrom(3)}),
          unlock(),
      });

  room.lockedView(door)
      .closed(unlockByTap(door, tubeAside))
      .open(slideAwayExit({.door = door, .toX = -700, .ready = room.used(cog)}));
}

}  // namespace latchkey
