#pragma once

#include <random>

#include "platform/platform.hpp"
#include "platform/sdl/mixer.hpp"
#include "platform/sdl/network.hpp"
#include "platform/sdl/window.hpp"

namespace latchkey::sdl {

/// The real device.
class SdlPlatform final : public Platform {
 public:
  /// Runs `meanwhile` while the window opens, as Window does.
  SdlPlatform(Setup setup, bool fullscreen, const std::function<void()>& meanwhile = {});

  Window& window() { return window_; }

  Speaker& speaker() override { return mixer_; }
  std::vector<NetworkInterface> networkInterfaces() const override { return listNetworkInterfaces(); }
  bool hasTouchScreen() const override { return window_.hasTouchScreen(); }
  bool hasTiltSensor() const override { return window_.hasTiltSensor(); }
  double random() override { return std::uniform_real_distribution<double>()(generator_); }
  void log(const std::string& line) override { logToStandardError(line); }
  void exit() override;

 private:
  std::string deviceSystemName() const override { return SDL_GetPlatform(); }
  void launchBrowser(const std::string& link) override;

  Window window_;
  Mixer mixer_;
  NetworkWatcher networkWatcher_;
  std::mt19937 generator_;
};

/// The baked assets: beside the running program, where the build puts them, or else where an install puts
/// them, in share/latchkey beside the program's bin folder.
std::filesystem::path assetsBesideProgram();

}  // namespace latchkey::sdl
