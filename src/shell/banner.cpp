/*
 * Keeps a banner at the bottom of the stage on Android, and replaces it with a fresh one whenever
 * the service reports a failure.
 */
#include "shell/banner.hpp"

namespace latchkey {

Banner::Banner(BannerService& service, const Platform& platform)
    : service_(service),
      unit_(platform.settings().bannerUnit),
      available_(platform.systemName() == "Android") {
  if (!available_) return;
  service_.initialise(platform.settings().bannerAppId,
                      [this](BannerService::Report report) { hear(report); });
  service_.create(unit_);
}

void Banner::load() {
  if (available_) service_.load();
}

void Banner::dispose() {
  if (available_) service_.dispose();
}

void Banner::hear(BannerService::Report report) {
  if (report == BannerService::Report::loaded) {
    // The height is read only after a load has succeeded; 50 on a stage 600 high would give y 550.
    service_.moveTo({0, stageRect.h - service_.height()});
    return;
  }
  service_.dispose();
  service_.create(unit_);
  service_.load();
}

}  // namespace latchkey
