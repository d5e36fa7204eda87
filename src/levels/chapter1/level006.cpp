#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The fuse room. With a handle and a new fuse, the switch turns the current from the lamps to the door's
// lock, and in the dark luminous paint shows the code.
void fuseRoom(Room& room) {
  constexpr View meter{1}, crate{2}, cupboard{3}, switchboard{4}, vice{5}, door{6}, toolBox{7};
  constexpr Item key{7}, glass{8}, spanner{9}, cap{10}, handle{53}, core{54}, nippers{55}, wire{56}, fuse{57};
  const Flag viceUncovered, lightsOff, solved;

  // The dark lies over close-ups and the opening door as well, so it has a look for each.
  const Clip dark = room.clip().parent()["black"];
  const auto darkLook = [dark](const char* label) -> Step {
    return [dark, label](const Place&) { dark.show(label); };
  };
  dark.setVisible(false);

  room.view(meter).closed(shownUntilTaken("key", key)).open(pickup("pt1", key, retire(meter)));
  room.view(crate).changedWhen(room.taken(glass)).open(pickup("pt1", glass, retire(crate)));

  const Step toolBoxEmptied = when(room.taken({spanner, cap}), retire(toolBox));
  room.view(toolBox)
      .closed({shownUntilTaken("spanner", spanner), skipWhen(room.taken(cap), 3)})
      .open({pickup("pt1", spanner, toolBoxEmptied), pickup("pt2", cap, toolBoxEmptied)});

  room.view(vice)
      .closed({visibleWhen("sheet", !viceUncovered),
               visibleWhen("handle", room.used(spanner) && !room.taken(handle)),
               visibleWhen("shut", !room.used(spanner)), visibleWhen("loose", room.used(spanner))})
      .stages({
          tapOnce("mc1", viceUncovered),
          useAndReveal("mc2", spanner, {"d2", 300ms}),
          pickup("pt1", handle, retire(vice)),
      });

  const Step cupboardEmptied = when(room.taken({core, nippers}), retire(cupboard));
  room.view(cupboard)
      .closed({visibleWhen("shut", !room.used(key)), visibleWhen("ajar", room.used(key)),
               shownUntilTaken("core", core), shownUntilTaken("nippers", nippers)})
      .stages({
          useAndKeep("mc1", key),
          {pickup("pt1", core, cupboardEmptied), pickup("pt2", nippers, cupboardEmptied)},
      });

  // The bar shows what the close-ups have done: the key without its wire, the fuse as it is put together.
  const auto looksLike = [](Item item, const std::string& icon) -> Step {
    return {[item, icon](const Place& place) { place.visit.inventory.redraw(item, icon); }, next()};
  };
  room.examine(key, PanelFrame{4},
               {use("mc1", nippers, looksLike(key, "items/7-cut")), exchange("pt1", key, wire, 300ms)},
               room.used(key));
  room.examine(core, PanelFrame{3},
               {use("mc1", wire, looksLike(core, "items/54-wired")),
                use("mc2", glass, looksLike(core, "items/54-glazed")),
                use("mc3", cap, looksLike(core, "items/57")), exchange("pt1", core, fuse, 300ms)});

  // Closing any view rewinds this one too, which gives the dark its look for the room again.
  room.view(switchboard)
      .closed({darkLook("room"), skipWhen(lightsOff, "a3"), visibleWhen("d2", room.used(handle)),
               visibleWhen("fuse", room.used(fuse))})
      .stages({
          useAndReveal("mc1", handle, {"d2", 300ms}),
          useAndReveal("mc2", fuse, {"d3", 300ms}),
          tapOnce("mc3", lightsOff),
          {darkLook("closeUp"), [dark](const Place&) { dark.setVisible(true); }},
      });

  room.door(door, solved)
      .open({darkLook("closeUp"), visibleWhen("live", lightsOff), visibleWhen("dead", !lightsOff),
             keypad({
                 .code = room.answer("code"),
                 .gates = lightsOff,
                 .clearLength = 5,
                 .tail = {set(solved), retire(switchboard), sound(Effect::solved), darkLook("doorOpen"),
                          openDoor()},
             })});
}

}  // namespace latchkey
