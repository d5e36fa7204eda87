#include <array>
#include <memory>
#include <string>

#include "puzzles/item_steps.hpp"
#include "puzzles/slide_away.hpp"
#include "puzzles/tilt_steering.hpp"

namespace latchkey {

// The telescope cradle. The great telescope lies in its cradle for cleaning, a brass collar round its tube;
// tilted towards the eyepiece end, the collar rolls along until it knocks the cap off the tube, and the
// objective lens drops into the cradle's tray. The eyepiece lens waits in the lens case on the wall. The door
// looks out through two empty lens sockets; with a lens in each, its hatch opens on the door key.
void telescopeCradle(Room& room) {
  constexpr View lensCase{1}, door{2};
  constexpr Item eyepieceLens{169}, objectiveLens{170};
  const std::array<Item, 2> lenses{eyepieceLens, objectiveLens};
  const Flag caseOpened, collarAtEnd;
  const Condition bothSocketsFilled = room.used({eyepieceLens, objectiveLens});

  // Once opened, the case stands open in the room, with the lens in it until it is taken.
  room.view(lensCase)
      .closed({visibleWhen("n1", !caseOpened), visibleWhen("n2", caseOpened),
               visibleWhen("n3", caseOpened && !room.taken(eyepieceLens))})
      .stages({
          tapOnce("mc1", caseOpened),
          pickup("pt1", eyepieceLens, retire(lensCase)),
      });

  // The collar rolls only while nothing is open before the room, from where it was set on to the cap.
  const auto steering = std::make_shared<std::unique_ptr<TiltSteering>>();
  const Step rollCollar = [=](const Place& place) {
    Visit& visit = place.visit;
    const Clip cradle = place.clip;
    const Clip collar = place["r1"];
    *steering = std::make_unique<TiltSteering>(
        visit.tilt, TiltSteering::Rules{
                        .clip = collar,
                        .ignoredWhile = [&visit] { return visit.views.ignoringHotspots(); },
                        .neverBelowArmedX = true,
                        .endsAtZero = true,
                        .afterMove =
                            [=] {
                              if (collar.pose().x < 0) return;
                              collarAtEnd.set();
                              cradle.show(2);
                            },
                    });
    (*steering)->arm();
  };
  room.extra("m3", {{skipWhen(collarAtEnd), rollCollar}, pickup("pt1", objectiveLens)});

  // Each socket takes either lens, and counts as the lens of its own number once filled.
  const Step lensSockets = [=](const Place& place) {
    Visit& visit = place.visit;
    for (size_t k = 0; k < lenses.size(); ++k) {
      const std::string number = std::to_string(k + 1);
      const Item socketsMark = lenses.at(k);
      if (visit.marks.used.contains(socketsMark)) continue;
      place["d" + number].set(&Pose::alpha, 0);
      const Clip socket = place["mc" + number];
      socket.onClick([=, &visit] {
        const std::optional<Item> lens = visit.inventory.selected();
        if (lens != eyepieceLens && lens != objectiveLens) return;
        visit.inventory.remove(*lens);
        visit.marks.used.insert(socketsMark);
        socket.disarm();
        visit.stage.lockInput();
        if (bothSocketsFilled()) unlockHotspot(door)(place);
        fadeIn("d" + number, 400ms, unlock())(place);
      });
    }
  };

  room.lockedView(door)
      .closed({skipWhen(bothSocketsFilled, "a4"), lensSockets})
      .open({skipWhen(room.taken(doorKey), "a3"), pickup("pt1", doorKey)})
      .on("a3", slideAwayExit({.door = door, .slot = "mc3", .picture = "d3", .toX = -700}))
      .on("a5", {});
}

}  // namespace latchkey
