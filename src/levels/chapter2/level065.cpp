#include "puzzles/item_steps.hpp"
#include "puzzles/ship_door.hpp"

namespace latchkey {

// The carpenter's shop. The chisel prises the crate open; its tommy bar opens the vice, which holds a claw
// hammer; the hammer draws the cupboard's nails, and its oil can frees the tool chest's padlock. The chest
// keeps the door's knob.
void carpentersShop(Room& room) {
  constexpr View vice{1}, crate{2}, cupboard{3}, toolChest{4}, door{5};
  constexpr Item chisel{134}, tommyBar{135}, hammer{136}, oilCan{137}, knob{138};
  const Flag latchLifted, solved;

  room.view(vice).stages({
      {use("mc1", tommyBar), pickup("pt1", chisel)},
      pickup("pt2", hammer, retire(vice)),
  });
  room.view(crate)
      .changedWhen(room.used(chisel))
      .stages({use("mc1", chisel), pickup("pt1", tommyBar, retire(crate))});
  room.view(cupboard)
      .closed(visibleWhen("open", room.used(hammer)))
      .stages({use("mc1", hammer), pickup("pt1", oilCan, retire(cupboard))});
  room.view(toolChest)
      .closed(visibleWhen("open", room.used(oilCan)))
      .stages({useAndReveal("mc1", oilCan, {"d2", 400ms}), pickup("pt1", knob, retire(toolChest))});

  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed(tapMarker(latchLifted))
      .stages(threeStepDoor({.view = door,
                             .tapped = latchLifted,
                             .item = knob,
                             .picture = "d2",
                             .solved = solved,
                             .delay = 300ms}));
}

}  // namespace latchkey
