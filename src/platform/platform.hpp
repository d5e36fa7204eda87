#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/settings.hpp"

namespace latchkey {

class Speaker {
 public:
  virtual ~Speaker() = default;

  /// Effects that overlap all play.
  virtual void playEffect(const std::string& name) = 0;
  /// Starts from the beginning, in place of any music that plays, and loops for good.
  virtual void playMusic(const std::string& name) = 0;
  virtual void stopMusic() = 0;
  virtual void stopAll() = 0;
};

struct NetworkInterface {
  bool active = false;
};

/// Everything the game asks of a device. What a device tells the game arrives as an Event, and what the
/// game shows leaves as a DrawList.
class Platform {
 public:
  struct Setup {
    Assets assets;
    Settings settings = {};
    /// Without one, stores live in memory.
    std::optional<std::filesystem::path> dataFolder = {};
  };

  explicit Platform(Setup setup) : setup_(std::move(setup)) {}
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  const Assets& assets() const { return setup_.assets; }
  const Settings& settings() const { return setup_.settings; }
  std::optional<std::filesystem::path> storeFile(const std::string& name) const;
  std::string systemName() const;
  /// Shows a web address or one of the game's own pages in the browser; anything else is refused.
  void openLink(const std::string& link);

  virtual Speaker& speaker() = 0;
  /// Loopback does not count. Empty when the device will not say.
  virtual std::vector<NetworkInterface> networkInterfaces() const = 0;
  /// A screen that fingers touch directly, not a touchpad.
  virtual bool hasTouchScreen() const = 0;
  virtual bool hasTiltSensor() const = 0;
  /// Uniform in [0, 1).
  virtual double random() = 0;
  virtual void log(const std::string& line) = 0;
  /// Ends the program, after a deactivation event.
  virtual void exit() = 0;

 private:
  virtual std::string deviceSystemName() const = 0;
  virtual void launchBrowser(const std::string& link) = 0;

  Setup setup_;
};

}  // namespace latchkey
