#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"

namespace latchkey {

// The observation lounge. The key on the side table opens the souvenir case, which holds a postcard of the
// ship by moonlight; the moon stands in a different phase in each of her portholes, and the door's four
// moon dials must show the same.
void observationLounge(Room& room) {
  constexpr View sideTable{1}, souvenirCase{2}, door{3};
  constexpr Item caseKey{156}, postcard{157};
  const Flag postcardSeen, solved;

  room.view(sideTable)
      .closed(shownUntilTaken("key", caseKey))
      .open(pickup("pt1", caseKey, retire(sideTable)));
  room.view(souvenirCase)
      .closed({visibleWhen("shut", !room.used(caseKey)), visibleWhen("open", room.used(caseKey)),
               shownUntilTaken("card", postcard)})
      .stages({useAndReveal("mc1", caseKey, {"d2", 400ms}), pickup("pt1", postcard, retire(souvenirCase))});
  room.examine(postcard, PanelFrame{19}, postcardSeen);
  room.door(door, solved, "a3")
      .open(dialLock({
          .targets = room.numbers("moons"),
          .gates = postcardSeen,
          .tail = {set(solved), lock(), retire(door), sound(Effect::solved), drop(postcard),
                   after(300ms, openDoor())},
      }));
}

}  // namespace latchkey
