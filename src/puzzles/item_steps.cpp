/*
 * Builds a room's steps by nesting smaller ones: tap() arms a child, and the item steps wrap it
 * with a skip or a visibility test read from the visit's marks. Taking and using an item are
 * recorded in those marks, so a later entry of the stage finds them. The reveal steps run a fade
 * between the use of an item and whatever follows it.
 */
#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

// The test needs the visit, so it is put together when the step runs, not when the chain is built.
Step skipOnceUsed(Item item) {
  return [=](const Place& place) { return skipWhen(Room(place.visit).used(item))(place); };
}

}  // namespace

Step tap(std::string spot, Step then) {
  return [spot = std::move(spot), then](const Place& place) { place[spot].onClick(then.boundTo(place)); };
}

Step tapOnce(std::string spot, Flag done) {
  return {skipWhen(done), tap(std::move(spot), {set(done), next()})};
}

Step tapToPlay(std::string spot, Flag done) {
  return {skipWhen(done, "a2"), tap(std::move(spot), {set(done), playFrom(2)})};
}

Step shownUntilTaken(std::string picture, Item item) {
  return [picture = std::move(picture), item](const Place& place) {
    place[picture].setVisible(!place.visit.marks.taken.contains(item));
  };
}

Step shownOnceUsed(std::string prefix, std::vector<Item> items) {
  return [prefix = std::move(prefix), items = std::move(items)](const Place& place) {
    const std::vector<Clip> pictures = place.numbered(prefix, items.size());
    for (size_t k = 0; k < items.size(); ++k)
      pictures[k].setVisible(place.visit.marks.used.contains(items[k]));
  };
}

Step pickup(std::string spot, Item item, Step then) {
  const Step take = [=](const Place& place) {
    // Returns before anything is marked, so the item stays in view and can be tapped again once
    // there is room.
    if (place.visit.inventory.full()) return;
    place.visit.inventory.pickUp(place[spot], item);
    place.visit.marks.taken.insert(item);
    then(place);
  };
  // Braced elements are evaluated from left to right, so the spot is copied for the first step
  // before the second moves it away.
  return {shownUntilTaken(spot, item), tap(std::move(spot), take)};
}

Step exchange(std::string spot, Item examined, Item found, Time closeDelay) {
  const Step closePanel = [](const Place& place) { place.visit.panel.close(); };
  // Both steps hang on a successful pickup: a tap refused by a full bar neither drops the examined
  // item nor closes the panel.
  return pickup(std::move(spot), found, {drop(examined), after(closeDelay, closePanel)});
}

bool consumeIfSelected(Visit& visit, Item item) {
  if (visit.inventory.selected() != item) return false;
  visit.marks.used.insert(item);
  visit.inventory.remove(item);
  return true;
}

Step use(std::string spot, Item item, Step then) {
  const Step apply = [=](const Place& place) {
    if (consumeIfSelected(place.visit, item)) then(place);
  };
  return {skipOnceUsed(item), tap(std::move(spot), apply)};
}

Step useAndKeep(std::string spot, Item item) {
  const Step apply = [=](const Place& place) {
    if (place.visit.inventory.selected() != item) return;
    place.visit.marks.used.insert(item);
    // Moves the stage on itself, as there is no follow-up step to do it.
    place.clip.showNext();
  };
  return {skipOnceUsed(item), tap(std::move(spot), apply)};
}

Step reveal(const Reveal& what, Step then) {
  // The unlock comes before the follow-up, so a lock taken by that step is not undone here.
  return {lock(), fadeIn(what.picture, what.duration, {unlock(), then})};
}

Step useAndReveal(std::string spot, Item item, const Reveal& what, Step atOnce) {
  return {use(std::move(spot), item, {atOnce, reveal(what, next())}), conceal(what.picture)};
}

Step keyInDoor(Item key, Step atOnce) {
  return {use("mc1", key, {atOnce, reveal({"d2", 400ms}, openDoor())}), conceal("d2")};
}

}  // namespace latchkey
