#include "puzzles/dial_lock.hpp"
#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"
#include "puzzles/screw_panel.hpp"

namespace latchkey {

// The armoury. The flag hoist under its canvas gives the gun locker's combination in flags; the locker's hex
// key unbolts the armourer's box, whose logbook shows the one rifle that is still out: its number opens the
// door.
void armoury(Room& room) {
  constexpr View hoist{1}, gunLocker{2}, ammoBox{3}, door{4};
  constexpr Item hexKey{143}, logbook{144};
  const Flag hoistSeen, lockerOpen, logbookRead, solved;
  const ScrewPanel bolts{.prefix = "d", .tool = hexKey, .dropY = 300};

  room.view(hoist).open(set(hoistSeen));

  room.view(gunLocker)
      .closed(visibleWhen("open", lockerOpen))
      .stages({
          {skipWhen(lockerOpen, 4), tap("mc1", show(2))},
          {skipWhen(lockerOpen, 4), zoomedIn(),
           dialLock({
               .targets = room.numbers("flags"),
               .gates = hoistSeen,
               .tail = {set(lockerOpen), retire(hoist), lock(), after(300ms, {unlock(), show(4)})},
           })},
          // Stage "a3" stands on frame 4.
          {showClose(), pickup("pt1", hexKey, retire(gunLocker))},
      });

  room.view(ammoBox)
      .closed({visibleWhen("shut", !bolts.open()), visibleWhen("open", bolts.open())})
      .stages({screwPanel(bolts), pickup("pt1", logbook, retire(ammoBox))});
  room.examine(logbook, PanelFrame{16}, {tapOnce("mc1", logbookRead), {}});

  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = logbookRead,
          .tail = {set(solved), releaseView(), retire(door), sound(Effect::solved), drop(logbook),
                   openDoor()},
      }));
}

}  // namespace latchkey
