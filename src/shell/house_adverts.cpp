/*
 * Plays the part of both advertisement services with clips on the game's own stage. Each request
 * looks at the network once and answers through a timer, so the result stands even if the
 * connection changes during the wait. The listener must be set before a banner is loaded or a
 * video is shown.
 */
#include "shell/house_adverts.hpp"

#include <algorithm>

namespace latchkey {
namespace {

constexpr int emptyFrame = 1;
constexpr int shownFrame = 2;

/// The game asks again the moment it is refused, so a refusal has to take its time.
Time answerDelay(bool granted) { return granted ? 200ms : 5s; }

bool online(const Platform& platform) {
  const std::vector<NetworkInterface> interfaces = platform.networkInterfaces();
  return std::any_of(interfaces.begin(), interfaces.end(), std::mem_fn(&NetworkInterface::active));
}

}  // namespace

bool HouseVideo::supported() const {
  return !platform_.settings().videoAppId.empty() && !platform_.settings().videoZone.empty();
}

void HouseVideo::configure(const Consent& /*consent*/, const std::string& /*appId*/,
                           const std::string& /*zone*/, std::function<void(Report)> listener) {
  listener_ = std::move(listener);
}

void HouseVideo::request(const std::string& /*zone*/) {
  if (!listener_) return;
  const bool filled = online(platform_);
  // A new request replaces the pending one, so a quick series of requests gets a single answer.
  answers_.cancel();
  answers_.after(answerDelay(filled),
                 [this, filled] { listener_(filled ? Report::filled : Report::notFilled); });
}

void HouseVideo::show() {
  const Clip card = stage_.root()["advert"];
  card.show(shownFrame);
  card["close_btn"].onClick([this, card] {
    card.show(emptyFrame);
    listener_(Report::closed);
  });
}

void HouseBanner::initialise(const std::string& /*appId*/, std::function<void(Report)> listener) {
  listener_ = std::move(listener);
}

void HouseBanner::create(const std::string& /*unit*/) { created_ = true; }

void HouseBanner::load() {
  const bool loaded = created_ && online(platform_);
  answers_.cancel();
  answers_.after(answerDelay(loaded), [this, loaded] {
    // The strip is shown before the listener hears of it, since the listener may measure and move
    // it at once.
    if (loaded) strip().show(shownFrame);
    listener_(loaded ? Report::loaded : Report::failed);
  });
}

void HouseBanner::dispose() {
  created_ = false;
  // Without this, a load still waiting for its answer would show the strip again after its
  // disposal.
  answers_.cancel();
  strip().show(emptyFrame);
}

}  // namespace latchkey
