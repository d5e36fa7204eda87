#pragma once

#include "platform/platform.hpp"
#include "shell/advert_services.hpp"

namespace latchkey {

/// The banner at the bottom edge during a game. It exists only on Android; elsewhere this does nothing.
class Banner {
 public:
  Banner(BannerService& service, const Platform& platform);
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  void load();
  void dispose();

 private:
  void hear(BannerService::Report report);

  BannerService& service_;
  std::string unit_;
  bool available_;
};

}  // namespace latchkey
