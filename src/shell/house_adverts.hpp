#pragma once

// Stand-ins for the advertisement services. They show cards of our own and send nothing anywhere, but like
// real services they have nothing to give while the device is offline.

#include "platform/platform.hpp"
#include "shell/advert_services.hpp"
#include "stage/stage.hpp"

namespace latchkey {

class HouseVideo final : public VideoService {
 public:
  HouseVideo(Stage& stage, const Platform& platform)
      : stage_(stage), platform_(platform), answers_(stage, Scope::Role::service) {}

  /// Only when the settings give both identifiers.
  bool supported() const override;
  void configure(const Consent& consent, const std::string& appId, const std::string& zone,
                 std::function<void(Report)> listener) override;
  void request(const std::string& zone) override;
  void show() override;

 private:
  Stage& stage_;
  const Platform& platform_;
  Scope answers_;
  std::function<void(Report)> listener_;
};

class HouseBanner final : public BannerService {
 public:
  HouseBanner(Stage& stage, const Platform& platform)
      : stage_(stage), platform_(platform), answers_(stage, Scope::Role::service) {}

  void initialise(const std::string& appId, std::function<void(Report)> listener) override;
  void create(const std::string& unit) override;
  /// Fails if the banner has been disposed of and not created again.
  void load() override;
  double height() const override { return strip().bounds().h; }
  void moveTo(Point topLeft) override { strip().moveTo(topLeft); }
  void dispose() override;

 private:
  Clip strip() const { return stage_.root()["banner"]; }

  Stage& stage_;
  const Platform& platform_;
  Scope answers_;
  std::function<void(Report)> listener_;
  bool created_ = false;
};

}  // namespace latchkey
