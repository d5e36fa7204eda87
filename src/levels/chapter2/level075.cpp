#include "puzzles/item_steps.hpp"

namespace latchkey {

// The bridge, the ship's last room. The captain's chair keeps the engine telegraph's handle; fitted, the
// telegraph gives up the master key, which frees the chained helm. The hammer breaks the glass of the door's
// release, whose button opens the door only once the helm is free.
void bridge(Room& room) {
  constexpr View chair{1}, telegraph{2}, helm{3}, hammerBox{4}, door{5};
  constexpr Item handle{158}, masterKey{159}, hammer{160};
  const Flag solved;

  room.view(chair).open(pickup("pt1", handle, retire(chair)));
  room.view(telegraph)
      .closed(visibleWhen("fitted", room.used(handle)))
      .stages({useAndReveal("mc1", handle, {"d2", 400ms}), pickup("pt1", masterKey, retire(telegraph))});
  room.view(helm)
      .changedWhen(room.used(masterKey))
      .stages({use("mc1", masterKey, {retire(helm), next()}), {}});
  room.view(hammerBox).open(pickup("pt1", hammer, retire(hammerBox)));

  // The button stays down for a moment, and springs back unless the helm is free.
  const Condition helmFree = room.used(masterKey);
  const Step press = [=](const Place& place) {
    place["m1"].show(2);
    place.visit.stage.lockInput();
    if (helmFree()) {
      solved.set();
      after(300ms, openDoor())(place);
    } else {
      after(300ms, {unlock(), inChild("m1", show(1))})(place);
    }
  };
  room.door(door, solved, "a3", Exit::withDoorSound)
      .stages({useAndReveal("mc1", hammer, {"d2", 400ms}), tap("m1", press)});
}

}  // namespace latchkey
