#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"

namespace latchkey {

// The drum hall. Two paintings give a drummer's song as a row of drums drawn by height: the first painting
// its opening beats, the second the rest. Beaten on the six drums of the dais, each found by its height, the
// song opens the dais on a bronze ring handle, which the door lacks. A drum gives under every beat.
void drumHall(Room& room) {
  constexpr View firstPainting{1}, secondPainting{2}, drums{3}, door{4};
  constexpr Item ringHandle{87};
  const Flag firstSeen, secondSeen, solved;

  room.view(firstPainting).open(set(firstSeen));
  room.view(secondPainting).open(set(secondSeen));

  std::vector<int> song = room.numbers("first");
  const std::vector<int> rest = room.numbers("rest");
  song.insert(song.end(), rest.begin(), rest.end());

  room.view(drums).stages({
      {skipWhen(solved, 3), showClose(), tap("mc1")},
      {zoomedIn(), skipWhen(solved, 3),
       pressSequence({
           .buttons = 6,
           .answer = song,
           .gates = firstSeen && secondSeen,
           .feedback = [](const Place& drum) { pressIn(drum.visit.scope, drum.clip); },
           .tail = {set(solved), retire(firstPainting, secondPainting), pause(300ms, show(3))},
       })},
      {showClose(), pickup("pt1", ringHandle, retire(drums))},
  });

  room.door(door, room.used(ringHandle), "a3", Exit::withDoorSound).open(keyInDoor(ringHandle, retire(door)));
}

}  // namespace latchkey
