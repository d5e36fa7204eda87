/*
 * Builds a slot that shows a clue for the item put in and hands the item back. Neither variant
 * stores what the slot holds: both work it out from the visit's used marks, so the picture is
 * right again on re-entry. clueSlot swaps clips on one stage, while clueSlotStages moves between a
 * slot stage and one stage per clue. An entry's index also picks its picture frame and its label.
 */
#include "puzzles/clue_slot.hpp"

#include "puzzles/item_steps.hpp"

namespace latchkey {
namespace {

constexpr int slotStage = 2;

std::optional<size_t> lyingIn(const ClueSlot& slot, const Visit& visit) {
  for (size_t k = 0; k < slot.entries.size(); ++k) {
    if (visit.marks.used.contains(slot.entries[k].item)) return k;
  }
  return std::nullopt;
}

/// Puts the selected item into the slot, if it is one of the slot's.
std::optional<size_t> insert(const ClueSlot& slot, Visit& visit) {
  for (size_t k = 0; k < slot.entries.size(); ++k) {
    if (consumeIfSelected(visit, slot.entries[k].item)) return k;
  }
  return std::nullopt;
}

// Erasing the mark is what empties the slot; otherwise lyingIn would still find the item.
void takeBack(Visit& visit, const Clip& source, Item item) {
  visit.inventory.pickUp(source, item);
  visit.marks.used.erase(item);
}

}  // namespace

Condition ClueSlot::allSeen() const {
  Condition all;
  for (const Entry& entry : entries) all = all && entry.seen;
  return all;
}

Step clueSlot(const ClueSlot& slot) {
  return [slot](const Place& place) {
    const Clip mouth = place["mc1"];
    const Clip placed = place["pt1"];
    const auto showClue = [picture = place["d2"]](std::optional<size_t> k) {
      // Frame 1 is the empty slot, so the zero-based index shifts by two: the third item has k = 2
      // and shows frame 4.
      picture.show(k ? static_cast<int>(*k) + 2 : 1);
    };
    const auto setFilled = [=](bool filled) {
      mouth.setVisible(!filled);
      placed.setVisible(filled);
    };
    setFilled(lyingIn(slot, place.visit).has_value());
    showClue(lyingIn(slot, place.visit));

    mouth.onClick([=] {
      const std::optional<size_t> k = insert(slot, place.visit);
      if (!k) return;
      setFilled(true);
      slot.entries[*k].seen.set();
      pause(100ms, [=](const Place&) { showClue(k); })(place);
    });
    placed.onClick([=] {
      // value() throws if no item is marked; the clip is visible only while one lies in the slot.
      takeBack(place.visit, placed, slot.entries[lyingIn(slot, place.visit).value()].item);
      setFilled(false);
      showClue(std::nullopt);
    });
  };
}

Step clueSlotStages(const ClueSlot& slot, const std::vector<std::string>& clueLabels) {
  const Step fill = [=](const Place& place) {
    const std::optional<size_t> k = insert(slot, place.visit);
    if (!k) return;
    place["d2"].show(static_cast<int>(*k) + 1);
    reveal({"d2", 400ms}, show(clueLabels.at(*k)))(place);
  };
  const Step slotScript = [=](const Place& place) {
    const std::optional<size_t> k = lyingIn(slot, place.visit);
    (k ? show(clueLabels.at(*k)) : Step{zoomedIn(), conceal("d2"), tap("mc3", fill)})(place);
  };

  return [=](const Place& place) {
    onFrame(slotStage, slotScript)(place);
    for (size_t k = 0; k < slot.entries.size(); ++k) {
      const std::string spot = "pt" + std::to_string(k + 1);
      // The order matters: were the slot stage shown with the mark still set, slotScript would go
      // straight back to the clue.
      const Step retrieve = [spot, item = slot.entries[k].item](const Place& at) {
        takeBack(at.visit, at[spot], item);
      };
      onFrame(clueLabels.at(k),
              {set(slot.entries[k].seen), zoomedIn(), tap(spot, {retrieve, show(slotStage)})})(place);
    }
  };
}

}  // namespace latchkey
