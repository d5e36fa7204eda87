#include "puzzles/item_steps.hpp"
#include "puzzles/ship_door.hpp"

namespace latchkey {

// The cargo hold. The tool board gives the cage key and a crowbar. The key opens the stores cage under its
// tarpaulin, where a spanner lies; the spanner slackens the crate's lashing and the crowbar lifts its lid, on
// an oil can. Oil frees both hinges of the bilge hatch, the crowbar lifts it, and below lies the hand wheel
// that the hold's door lacks.
void cargoHold(Room& room) {
  constexpr View toolBoard{1}, crate{2}, cage{3}, bilgeHatch{4}, door{5};
  constexpr Item cageKey{113}, crowbar{114}, spanner{115}, oilCan{116}, wheel{117};
  const Flag tarpaulinOff, leftHingeOiled, rightHingeOiled, hatchLifted, barLifted, solved;

  // The oil can goes round both hinges and the crowbar serves twice, so these uses leave flags of their own:
  // the item stays in the bar unless it is spent.
  const auto useToSet = [](std::string spot, Item item, Flag done, bool spent) -> Step {
    return {skipWhen(done), tap(std::move(spot), [=](const Place& place) {
              Inventory& inventory = place.visit.inventory;
              if (inventory.selected() != item) return;
              if (spent) inventory.remove(item);
              done.set();
              place.clip.showNext();
            })};
  };

  // Whichever is taken second leaves the board bare.
  const Step bareBoard = when(room.taken({cageKey, crowbar}), retire(toolBoard));
  room.view(toolBoard)
      .closed({shownUntilTaken("key", cageKey), shownUntilTaken("bar", crowbar)})
      .open({pickup("pt1", cageKey, bareBoard), pickup("pt2", crowbar, bareBoard)});

  room.view(cage)
      .changedWhen(tarpaulinOff)
      .on(3, {visibleWhen("shut", !room.used(cageKey)), visibleWhen("ajar", room.used(cageKey)),
              shownUntilTaken("spanner", spanner)})
      .stages({tapOnce("mc1", tarpaulinOff), use("mc2", cageKey), pickup("pt1", spanner, retire(cage))});

  room.view(crate)
      .closed({visibleWhen("taut", !room.used(spanner)), visibleWhen("slack", room.used(spanner)),
               visibleWhen("lid", !room.used(crowbar)), visibleWhen("opened", room.used(crowbar))})
      .stages({
          {use("mc1", spanner, reveal({"d1", 400ms}, next())), conceal("d1")},
          useAndKeep("mc2", crowbar),
          pickup("pt1", oilCan, retire(crate)),
      });

  room.view(bilgeHatch)
      .changedWhen(leftHingeOiled)
      .on(3, visibleWhen("up", hatchLifted))
      .stages({
          useToSet("mc1", oilCan, leftHingeOiled, false),
          useToSet("mc2", oilCan, rightHingeOiled, true),
          useToSet("mc3", crowbar, hatchLifted, true),
          pickup("pt1", wheel, retire(bilgeHatch)),
      });

  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed({tapMarker(barLifted), visibleWhen("wheelOn", room.used(wheel))})
      .stages(threeStepDoor(
          {.view = door, .tapped = barLifted, .item = wheel, .solved = solved, .delay = 300ms}));
}

}  // namespace latchkey
