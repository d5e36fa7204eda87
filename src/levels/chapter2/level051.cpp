#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The gangway. A key from the sea chest opens the stores locker, whose deck key opens the scuttle in the
// deck; the bulb found there lights the signal lamp, which throws the door's code onto the door.
void gangway(Room& room) {
  constexpr View scuttle{1}, locker{2}, signalLamp{3}, door{4}, seaChest{5};
  constexpr Item deckKey{88}, bulb{89}, storesKey{90};
  const Flag lockerOpen, lampOn, solved;
  const Clip projection = room.clip()["m6"];

  room.lockedView(scuttle)
      .closed({skipWhen(room.used(deckKey), 3), conceal("s1"),
               use("mc1", deckKey, reveal({"s1", 400ms}, {unlockHotspot(scuttle), show(3)}))})
      .open(pickup("pt1", bulb, retire(scuttle)));

  room.view(locker)
      .changedWhen(lockerOpen)
      .stages({
          {skipWhen(lockerOpen), use("mc1", storesKey, {set(lockerOpen), next()})},
          pickup("pt1", deckKey, {retire(locker), show(3)}),
      });

  room.view(signalLamp)
      .stages({
          use("mc1", bulb),
          {skipWhen(lampOn), tap("mc2", {set(lampOn), retire(signalLamp),
                                         [projection](const Place&) { projection.show(2); }, next()})},
          {},
      });

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = lampOn,
          .onDigit = {},
          .tail = {set(solved), releaseView(), retire(door), sound(Effect::solved), openDoor()},
      }));

  room.view(seaChest).open(pickup("pt1", storesKey, retire(seaChest)));
  room.extra("m6", {skipWhen(lampOn)});
}

}  // namespace latchkey
