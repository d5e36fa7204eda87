#include <array>
#include <map>

#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr size_t dialCount = 6;

/// Where a turn starts from each rest, and the rest's number. A dial rests on frame 1 and on the labels "a2",
/// "a4" and "a6"; from the last rest it plays through its last frame and on round to frame 1.
struct Rest {
  Frame turnFrom;
  int number;
};
const std::map<std::string, Rest>& rests() {
  static const std::map<std::string, Rest> table{
      {"a1", {2, 1}}, {"a2", {"a3", 2}}, {"a4", {"a5", 3}}, {"a6", {"a7", 4}}};
  return table;
}

/// The rest a dial stands on, or none while it turns.
const Rest* restOf(const Clip& dial) {
  const auto found = rests().find(dial.label());
  if (found == rests().end() || (found->first == "a1" && dial.frame() != 1)) return nullptr;
  return &found->second;
}

}  // namespace

// The sundial court. Sunlight through the pierced screen in the left wall lays six arrows of light on the
// floor, one before each bronze dial of the bench; two of them point both ways, before the two dials whose
// rays shine from both ends. Each tap turns a dial a quarter round, and when every dial points as its arrow
// does, the door opens.
void sundialCourt(Room& room) {
  constexpr View door{1};
  const Flag solved;
  const std::vector<int> pointsTo = room.numbers("rests");
  const std::vector<int> orTo = room.numbers("orRests");

  room.door(door, solved, "a3", Exit::withDoorSound);

  room.extra("m2", {[=](const Place& place) {
               const std::vector<Clip> dials = place.numbered("m", dialCount);
               const auto allPointRight = [=] {
                 for (size_t k = 0; k < dialCount; ++k) {
                   const Rest* rest = restOf(dials[k]);
                   if (!rest || (rest->number != pointsTo.at(k) && rest->number != orTo.at(k))) return false;
                 }
                 return true;
               };
               const auto openDoor = [=](const Place& at) {
                 place.clip.setTakesInput(false);
                 solved.set();
                 at.visit.stage.lockInput();
                 at.visit.views.retire(door);
                 at.visit.room["d1"].setVisible(false);
                 at.visit.scope.after(
                     300ms, [&visit = at.visit, view = door] { visit.views.clipOf(view).playFrom(3); });
               };
               for (const Clip& dial : dials) {
                 dial.stop();
                 const Action turn = [&stage = place.visit.stage, dial] {
                   const Rest* rest = restOf(dial);
                   if (!rest) return;
                   stage.lockInput();
                   dial.playFrom(rest->turnFrom);
                 };
                 const Action cameToRest = [=, &visit = place.visit] {
                   visit.stage.unlockInput();
                   if (!solved() && allPointRight()) openDoor(place);
                   dial.stop();
                   dial.onClick(turn);
                 };
                 for (const auto& [label, rest] : rests()) dial.onFrame(label, cameToRest);
               }
             }});
}

}  // namespace latchkey
