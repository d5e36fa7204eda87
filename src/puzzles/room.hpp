#pragma once

// The pattern that every level follows: views with a closed and an open frame, sub-clips that go through
// stages, and a final view whose door opens on the exit.

#include <string>
#include <vector>

#include "puzzles/step.hpp"

namespace latchkey {

/// Gives a view its frame scripts. Closing rewinds every view and each opening builds its contents afresh, so
/// all that was done has to be found again from flags and item marks.
class ViewRules {
 public:
  ViewRules(Place place, Step guard) : place_(std::move(place)), guard_(std::move(guard)) {}

  /// Runs at each opening, after the close button has been armed.
  ViewRules& open(Step step);
  /// An open frame that holds the sub-clip "dor": see stages().
  ViewRules& stages(const std::vector<Step>& steps);
  /// Runs at the start and whenever the view is closed.
  ViewRules& closed(Step step);
  /// The room shows the view's frame 3 once the condition holds.
  ViewRules& changedWhen(Condition changed) { return closed(skipWhen(changed, 3)); }
  ViewRules& on(const Frame& frame, Step step);

 private:
  Place place_;
  /// Comes first on the closed and the open frame.
  Step guard_;
};

/// Whether going through the exit plays the door's sound.
enum class Exit { quiet, withDoorSound };

/// A frame of the item close-up panel.
struct PanelFrame {
  int number = 0;
};

/// What a level's rules are given to describe their room with.
class Room {
 public:
  explicit Room(Visit& visit) : visit_(visit) {}

  ViewRules view(View view);
  /// A view whose hotspot waits for unlockHotspot.
  ViewRules lockedView(View view);
  /// The final view. Once `opened` holds it rests on its exit frame, where the exit "nc" leads on.
  ViewRules door(View view, Condition opened, const Frame& exitFrame = "end", Exit exit = Exit::quiet);
  /// A clip that works in the room itself and is never rewound. One step for each label "a1", "a2", ...
  void extra(const std::string& name, const std::vector<Step>& stages);

  /// Pressing the item in the bar shows it up close, if `required` holds, and sets the flag.
  void examine(Item item, PanelFrame frame, Flag seen);
  /// The same for a close-up that goes through stages, one step for each label "a1", "a2", ...
  void examine(Item item, PanelFrame frame, const std::vector<Step>& stages, Condition required = {});

  Condition taken(const std::vector<Item>& items) const;
  Condition used(const std::vector<Item>& items) const;
  Condition taken(Item item) const { return taken(std::vector{item}); }
  Condition used(Item item) const { return used(std::vector{item}); }

  /// The art's data-answer-NAME, as it stands or as a list of numbers.
  std::string answer(const std::string& name) const { return visit_.room.answer(name); }
  std::vector<int> numbers(const std::string& name) const;

  /// The room clip. Its parent is the level's holder.
  const Clip& clip() const { return visit_.room; }

 private:
  ViewRules add(View view, Step guard);

  Visit& visit_;
};

/// Makes the step the script of a frame of the place's clip. The clip stops there first.
Step onFrame(Frame frame, Step step);
/// Gives the place's clip one script for each of its labels "a1", "a2", ...
Step stages(const std::vector<Step>& steps);

/// Arms the exit "nc" and releases the input lock.
Step exitButton(Exit exit = Exit::quiet);

/// Arms the close button "Down_btn" of the place's clip. An open frame does this by itself.
Step closeButton();
/// A closer look inside a view: the stage's own back button, "Down_btn" unless named, stands in for the
/// view's and leads back to the given stage.
Step zoomedIn(Frame backTo = 1, std::string back = "Down_btn");
/// Shows the view's close button again after zoomedIn.
Step showClose();
/// Hides the view's close button, for a closer look whose own way back is one of its numbered buttons.
Step hideClose();
/// Arms a closer look's own back button, which leads to the given stage and leaves the view's close button as
/// it is.
Step backTo(std::string button, Frame stage);

template <std::same_as<View>... More>
Step retire(More... views) {
  return [=](const Place& place) { (place.visit.views.retire(views), ...); };
}
/// Puts a locked view on the list and arms the room at once.
Step unlockHotspot(View view);
/// Puts the open view back in its place in the room without rewinding it.
Step releaseView();
/// Plays the final view from frame 3 under the input lock, which its exit frame releases.
Step openDoor();

}  // namespace latchkey
