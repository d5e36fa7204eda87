/*
 * Leads from the walkthrough button to the link, by way of a prompt and, when one is loaded, a
 * video advertisement. The advertisement's reports arrive in hear, which opens the link once the
 * video closes. The shared walkthroughPending flag keeps music from restarting from the prompt's
 * opening until closePrompt.
 */
#include "shell/walkthrough.hpp"

#include "state/level.hpp"

namespace latchkey {

Walkthrough::Walkthrough(Stage& stage, Platform& platform, VideoService& video, Sound& sound, PlayState& play)
    : stage_(stage), platform_(platform), video_(video), sound_(sound), play_(play) {
  if (video_.supported()) {
    video_.configure({.required = true, .text = "0"}, platform.settings().videoAppId,
                     platform.settings().videoZone, [this](VideoService::Report report) { hear(report); });
  }
  requestAdvert();
}

void Walkthrough::armButtons() {
  stage_.root()["walk_btn"].onPress([this] { ask(); });
  stage_.root()["vid.vid_Btn"].onClick([this] { accept(); });
  stage_.root()["vid.vidNo_Btn"].onClick([this] { decline(); });
}

void Walkthrough::requestAdvert() { video_.request(platform_.settings().videoZone); }

void Walkthrough::reset() {
  advertWatched_ = false;
  requestAdvert();
}

void Walkthrough::ask() {
  // After a watched advertisement the link opens without a prompt, until reset.
  if (advertWatched_) return openLink();
  stage_.root()["vid"].setVisible(true);
  play_.walkthroughPending = true;
  sound_.stopAll();
}

void Walkthrough::accept() {
  if (stage_.root().label() == "main") return;
  if (advertLoaded_ && !advertWatched_) {
    // The prompt stays open behind the video, and its pending flag lets hear tell that the link is
    // still wanted.
    video_.show();
  } else {
    openLink();
  }
}

void Walkthrough::decline() {
  // The prompt closes first, because restartMusic refuses while walkthroughPending is set.
  closePrompt();
  sound_.restartMusic();
}

void Walkthrough::hear(VideoService::Report report) {
  advertLoaded_ = report == VideoService::Report::filled;
  // Every report but filled means that no advertisement is ready, so another is requested.
  if (!advertLoaded_) requestAdvert();
  if (report == VideoService::Report::closed && play_.walkthroughPending && !advertWatched_) {
    advertWatched_ = true;
    openLink();
  }
}

void Walkthrough::closePrompt() {
  stage_.root()["vid"].setVisible(false);
  play_.walkthroughPending = false;
}

void Walkthrough::openLink() {
  closePrompt();
  const std::map<int, std::string>& links = platform_.settings().walkthroughLinks;
  platform_.openLink(links.contains(play_.level) ? links.at(play_.level)
                                                 : platform_.assets().pageLink(levelName(play_.level)));
}

}  // namespace latchkey
