/*
 * Compares the network's state with the last one recorded, and silences or revives a running game
 * to match.
 */
#include "shell/connection.hpp"

#include <algorithm>

namespace latchkey {

void Connection::test() {
  if (const std::vector<NetworkInterface> interfaces = platform_.networkInterfaces(); !interfaces.empty()) {
    online_ = std::any_of(interfaces.begin(), interfaces.end(), std::mem_fn(&NetworkInterface::active));
  }

  const Clip popUp = stage_.root()["popUp"];
  if (online_) {
    delays_.cancel();  // A connection that comes back in time costs the player nothing.
    popUp.setVisible(false);
    // This test also runs when a room is armed, so only a recorded loss may reload the banner and
    // restart the music.
    if (!play_.inProgress || !play_.connectionLost) return;
    play_.connectionLost = false;
    banner_.load();
    sound_.restartMusic();
  } else if (play_.inProgress) {
    play_.connectionLost = true;
    delays_.after(1000ms, [this, popUp] {
      sound_.stopAll();
      popUp.setVisible(true);
    });
  }
}

}  // namespace latchkey
