/*
 * Turns the description of a room into frame scripts and click handlers on its clips. Room
 * registers each view with the visit and hands back a ViewRules, whose calls attach guarded
 * scripts to that view's frames at once. The free functions build Steps, which act only when run
 * with a Place: the visit, the view and the clip to work on. Handlers hold the shared Visit by
 * reference, so it must outlive them.
 */
#include "puzzles/room.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace latchkey {
namespace {

constexpr int doorOpeningFrame = 3;

// Holds the marks by reference and the items by copy, so the condition also sees marks set after
// it was made. With an empty item list it holds from the start.
Condition allIn(const std::set<Item>& marked, const std::vector<Item>& items) {
  return Condition([&marked, items] {
    return std::all_of(items.begin(), items.end(), [&](Item item) { return marked.contains(item); });
  });
}

}  // namespace

ViewRules& ViewRules::open(Step step) { return on("a2", {guard_, closeButton(), step}); }

ViewRules& ViewRules::stages(const std::vector<Step>& steps) {
  return open(inChild("dor", latchkey::stages(steps)));
}

ViewRules& ViewRules::closed(Step step) { return on("a1", {guard_, step}); }

ViewRules& ViewRules::on(const Frame& frame, Step step) {
  onFrame(frame, step)(place_);
  return *this;
}

ViewRules Room::add(View view, Step guard) {
  visit_.views.add(view);
  const Clip clip = visit_.views.clipOf(view);
  // Both frames get their scripts here, so a view to which the level adds nothing still stops on
  // them, runs its guard and arms its close button.
  return ViewRules({visit_, clip, clip}, guard).closed({}).open({});
}

ViewRules Room::view(View view) { return add(view, {}); }

ViewRules Room::lockedView(View view) {
  ViewRules rules = add(view, {});
  // The view is added in full first, so its scripts are in place before unlockHotspot lists it
  // again.
  visit_.views.retire(view);
  return rules;
}

ViewRules Room::door(View view, Condition opened, const Frame& exitFrame, Exit exit) {
  // The guard sits on the closed and the open frame, so both skip to the exit frame once the
  // condition holds.
  return add(view, skipWhen(opened, exitFrame)).on(exitFrame, exitButton(exit));
}

void Room::extra(const std::string& name, const std::vector<Step>& steps) {
  const Clip clip = visit_.room[name];
  stages(steps)({visit_, clip, clip});
}

void Room::examine(Item item, PanelFrame frame, Flag seen) {
  visit_.panel.list(item, {.frame = frame.number, .onOpen = [seen](const Clip&) { seen.set(); }});
}

void Room::examine(Item item, PanelFrame frame, const std::vector<Step>& steps, Condition required) {
  const auto hook = [&visit = visit_, step = stages(steps)](const Clip& clip) { step({visit, clip, clip}); };
  visit_.panel.list(item, {.frame = frame.number, .required = required, .onOpen = hook});
}

Condition Room::taken(const std::vector<Item>& items) const { return allIn(visit_.marks.taken, items); }

Condition Room::used(const std::vector<Item>& items) const { return allIn(visit_.marks.used, items); }

std::vector<int> Room::numbers(const std::string& name) const {
  // Reading ends at the first word that is not a whole number: "4 1 x 2" gives 4 and 1, and an
  // empty text gives an empty list.
  std::istringstream text(answer(name));
  return {std::istream_iterator<int>(text), std::istream_iterator<int>()};
}

Step onFrame(Frame frame, Step step) {
  return [=](const Place& place) {
    place.clip.onFrame(frame, [=] {
      place.clip.stop();
      step(place);
    });
  };
}

Step stages(const std::vector<Step>& steps) {
  return [=](const Place& place) {
    for (size_t i = 0; i < steps.size(); ++i) onFrame("a" + std::to_string(i + 1), steps[i])(place);
  };
}

Step exitButton(Exit exit) {
  const Step leave = [exit](const Place& place) {
    if (exit == Exit::withDoorSound) place.visit.sound.play(Effect::door);
    place.visit.leave();
  };
  return {unlock(), [leave](const Place& place) { place["nc"].onClick(leave.boundTo(place)); }};
}

Step closeButton() {
  return [](const Place& place) {
    place["Down_btn"].onClick([&visit = place.visit] {
      visit.sound.play(Effect::viewCloses);
      visit.views.close();
    });
  };
}

Step zoomedIn(Frame backTo, std::string back) {
  return [backTo, back = std::move(back)](const Place& place) {
    // This hides the button of the whole view, while the line below arms one inside the place's
    // own clip. Its click brings the view's button back before the stage changes.
    place.view["Down_btn"].setVisible(false);
    place[back].onClick(Step{showClose(), show(backTo)}.boundTo(place));
  };
}

Step showClose() { return inView(inChild("Down_btn", setVisible(true))); }

Step hideClose() { return inView(inChild("Down_btn", setVisible(false))); }

Step backTo(std::string button, Frame stage) {
  return [button = std::move(button), stage = std::move(stage)](const Place& place) {
    place[button].onClick(show(stage).boundTo(place));
  };
}

Step unlockHotspot(View view) {
  return [=](const Place& place) {
    place.visit.views.enlist(view);
    place.visit.views.arm();
  };
}

Step releaseView() {
  return [](const Place& place) { place.visit.views.release(); };
}

Step openDoor() { return inView(playFrom(doorOpeningFrame)); }

}  // namespace latchkey
