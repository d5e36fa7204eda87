#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The conservatory. The watering can brings a row of eight flowers into bloom, and the seed chart gives each
// kind its digit.
void conservatory(Room& room) {
  constexpr View fountain{1}, trough{2}, chart{3}, door{4};
  constexpr Item can{22};
  const Flag chartSeen, solved;

  room.view(fountain).changedWhen(room.taken(can)).open(pickup("pt1", can, retire(fountain)));
  room.view(trough).changedWhen(room.used(can)).stages({useAndReveal("mc1", can, {"d2", 400ms}), {}});
  room.view(chart).open(set(chartSeen));
  room.door(door, solved)
      .open(keypad({
          .code = room.answer("code"),
          .gates = chartSeen && room.used(can),
          .tail = {set(solved), retire(trough, chart), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
