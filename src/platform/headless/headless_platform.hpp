/*
 * Stands in for a real device without drawing, playing or opening anything. It is its own speaker,
 * so sounds asked for through the speaker end up in the same public record as opened links and the
 * request to exit. The public fields also set what the device claims to have, and can be changed
 * at any time between calls.
 */
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/platform.hpp"

namespace latchkey {

/// A device that only takes notes. The same seed gives the same random numbers on every machine.
class HeadlessPlatform final : public Platform, private Speaker {
 public:
  HeadlessPlatform(Setup setup, unsigned seed, Log log)
      : Platform(std::move(setup)), generator_(seed), log_(std::move(log)) {}

  Speaker& speaker() override { return *this; }
  std::vector<NetworkInterface> networkInterfaces() const override { return interfaces; }
  bool hasTouchScreen() const override { return touchScreen; }
  bool hasTiltSensor() const override { return tiltSensor; }
  // The generator gives whole numbers below 2 to the 32nd, so the result is at least 0 and below
  // 1; 0x80000000 gives 0.5. The standard fixes this generator's sequence, but not that of its
  // distributions.
  double random() override { return static_cast<double>(generator_()) / 0x1p32; }
  void log(const std::string& line) override { log_(line); }
  // Only notes the request and returns, so the caller carries on running.
  void exit() override { exitAsked = true; }

  std::vector<NetworkInterface> interfaces{{.active = true}};
  std::vector<std::string> soundsPlayed;
  std::vector<std::string> linksOpened;
  bool touchScreen = false;
  bool tiltSensor = false;
  bool musicPlaying = false;
  bool exitAsked = false;

 private:
  std::string deviceSystemName() const override { return "Headless"; }
  void launchBrowser(const std::string& link) override { linksOpened.push_back(link); }

  void playEffect(const std::string& name) override { soundsPlayed.push_back(name); }
  // Music joins the effects in one list, in the order played; stopping it clears the flag but
  // leaves the entry.
  void playMusic(const std::string& name) override {
    soundsPlayed.push_back(name);
    musicPlaying = true;
  }
  void stopMusic() override { musicPlaying = false; }
  void stopAll() override { stopMusic(); }

  std::mt19937 generator_;
  Log log_;
};

}  // namespace latchkey
