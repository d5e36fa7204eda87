#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The sick bay. The key on the eye chart's hook opens the doctor's drawer, whose spectacles, hung on the
// chart, make its last line readable: the door's two figures. The scissors by the cot cut the gauze on the
// first-aid box, which holds the key that turns once the keypad has freed the door.
void sickBay(Room& room) {
  constexpr View eyeChart{1}, drawer{2}, firstAidBox{3}, door{4};
  constexpr Item drawerKey{139}, spectacles{140}, scissors{141}, doorKey{142};
  const Flag keypadSolved;

  room.extra("m5", {pickup("pt1", scissors)});

  room.view(eyeChart).stages({
      {useAndReveal("mc1", spectacles, {"d2", 400ms}), pickup("pt1", drawerKey)},
      {},
  });

  room.view(drawer).stages({use("mc1", drawerKey), pickup("pt1", spectacles, retire(drawer))});

  room.lockedView(firstAidBox)
      .closed({skipWhen(room.used(scissors), 3), use("mc1", scissors, {unlockHotspot(firstAidBox), show(3)})})
      .open(pickup("pt1", doorKey, retire(firstAidBox)));

  // Once the keypad is done the closed door shows its lit keypad on frame 3, labelled "a4", which the door's
  // run from frame 4 to its exit never passes.
  room.door(door, room.used(doorKey), "a3", Exit::withDoorSound)
      .closed(skipWhen(keypadSolved, 3))
      .on("a4", {})
      .stages({
          {skipWhen(keypadSolved),
           keypad({
               .code = room.answer("code"),
               .gates = room.used(spectacles),
               .tail = {set(keypadSolved), retire(eyeChart), sound(Effect::solved), next()},
           })},
          use("mc1", doorKey, {lock(), next()}),
          {retire(door), pause(300ms, inView(playFrom(4)))},
      });
}

}  // namespace latchkey
