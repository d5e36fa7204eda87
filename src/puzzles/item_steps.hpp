#pragma once

// The small steps of a room's chain. Each arms the child that it names.

#include "puzzles/room.hpp"

namespace latchkey {

/// A tap that leaves no trace of its own, so it is needed again at every opening.
Step tap(std::string spot, Step then = next());
/// A tap that sets the flag and leads to the next stage, which is where the stage jumps once it is set.
Step tapOnce(std::string spot, Flag done);
/// The same, played from frame 2 under the input lock. The stage "a2", where it rests, must unlock().
Step tapToPlay(std::string spot, Flag done);

/// Hidden once the item is taken. With a full bar the tap does nothing.
Step pickup(std::string spot, Item item, Step then = {});
/// The last pickup of an item's close-up: the examined item leaves the bar, and the panel closes a little
/// later.
Step exchange(std::string spot, Item examined, Item found, Time closeDelay);

/// Takes the selected item out of the bar and marks it used. The stage is skipped once it is.
Step use(std::string spot, Item item, Step then = next());
/// The same for the first use of an item that is used twice: it stays held and selected.
Step useAndKeep(std::string spot, Item item);

/// The picture of a placed item, and how long it takes to appear.
struct Reveal {
  std::string picture;
  Time duration;
};

/// Fades the picture in under the input lock, releases the lock and runs the step.
Step reveal(const Reveal& what, Step then);
/// A use whose picture fades in before the next stage. `atOnce` does not wait for the fade.
Step useAndReveal(std::string spot, Item item, const Reveal& what, Step atOnce = {});
/// The usual last step: the key goes into "mc1", "d2" fades in, and the door opens.
Step keyInDoor(Item key, Step atOnce);

/// For a picture of an item where it lies, such as in a view's closed look.
Step shownUntilTaken(std::string picture, Item item);
/// The pictures prefix1, prefix2, ... of a board's items each show once their item has been used.
Step shownOnceUsed(std::string prefix, std::vector<Item> items);

/// Takes items that have served their purpose out of the bar.
template <std::same_as<Item>... More>
Step drop(More... items) {
  return [=](const Place& place) { (place.visit.inventory.remove(items), ...); };
}

/// If the item is selected: marks it used, takes it out of the bar and returns true.
bool consumeIfSelected(Visit& visit, Item item);

}  // namespace latchkey
