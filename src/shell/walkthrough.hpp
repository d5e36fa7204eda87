#pragma once

#include "shell/advert_services.hpp"
#include "shell/sound.hpp"
#include "stage/stage.hpp"

namespace latchkey {

/// The walkthrough button, its prompt, and the video advertisement that comes before the link.
class Walkthrough {
 public:
  Walkthrough(Stage& stage, Platform& platform, VideoService& video, Sound& sound, PlayState& play);
  Walkthrough(const Walkthrough&) = delete;
  Walkthrough& operator=(const Walkthrough&) = delete;

  void armButtons();
  void requestAdvert();
  /// On every way into a level or the level select: an advertisement watched earlier no longer counts.
  void reset();

 private:
  void ask();
  void accept();
  void decline();
  void hear(VideoService::Report report);
  void closePrompt();
  void openLink();

  Stage& stage_;
  Platform& platform_;
  VideoService& video_;
  Sound& sound_;
  PlayState& play_;
  bool advertLoaded_ = false;
  bool advertWatched_ = false;
};

}  // namespace latchkey
