#include "puzzles/item_steps.hpp"
#include "puzzles/keypad.hpp"

namespace latchkey {

// The radio room. The spares box holds a valve for the wireless set; switched on, its scope shows the call
// sign in bursts of pulses, and the door's keypad takes the call sign as its code.
void radioRoom(Room& room) {
  constexpr View sparesBox{1}, wirelessSet{2}, door{3};
  constexpr Item valve{108};
  const Flag boxOpen, setOn, solved;

  room.view(sparesBox).stages({tapOnce("mc1", boxOpen), pickup("pt1", valve, retire(sparesBox))});
  room.view(wirelessSet).stages({use("mc1", valve), tapOnce("mc2", setOn), {}});
  room.door(door, solved, "a3", Exit::withDoorSound)
      .open(keypad({
          .code = room.answer("code"),
          .gates = setOn,
          .tail = {set(solved), retire(door, wirelessSet), sound(Effect::solved), openDoor()},
      }));
}

}  // namespace latchkey
