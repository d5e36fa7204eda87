#pragma once

#include "shell/banner.hpp"
#include "shell/sound.hpp"
#include "stage/stage.hpp"

namespace latchkey {

/// Losing the network during a game silences it and shows the offline pop-up until the network is back.
class Connection {
 public:
  Connection(Stage& stage, const Platform& platform, Sound& sound, Banner& banner, PlayState& play)
      : stage_(stage), platform_(platform), sound_(sound), banner_(banner), play_(play), delays_(stage) {}

  /// Run at every network change and whenever a room is armed.
  void test();

 private:
  Stage& stage_;
  const Platform& platform_;
  Sound& sound_;
  Banner& banner_;
  PlayState& play_;
  Scope delays_;
  /// The last result, which stands while the device lists no interfaces.
  bool online_ = false;
};

}  // namespace latchkey
