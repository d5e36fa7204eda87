#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/files.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/handles.hpp"

namespace latchkey::sdl {

/// Opens the sound device at the first sound, and closes it when everything is stopped. Without one it warns
/// once and stays silent. The game's sounds are 16-bit WAV files at 44100 Hz: effects, mono or stereo, are
/// read whole; the music is read from its file as it plays, and loops.
class Mixer final : public Speaker {
 public:
  Mixer(const Assets& assets, Log log) : assets_(assets), log_(std::move(log)) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() override;

  void playEffect(const std::string& name) override;
  void playMusic(const std::string& name) override;
  void stopMusic() override;
  void stopAll() override;

 private:
  struct Sound {
    std::vector<std::int16_t> samples;
    int channels = 1;
  };
  struct Voice {
    const Sound* sound = nullptr;
    size_t at = 0;
  };
  struct Music {
    Handle<SDL_RWops, SDL_RWclose> file;
    Sint64 start = 0;
    Sint64 bytes = 0;
    Sint64 at = 0;
    int channels = 2;
  };

  bool open();
  void closeIfIdle();
  /// Runs on the device's thread, with the device locked.
  static void SDLCALL fill(void* mixer, Uint8* stream, int length);
  void mix(std::int16_t* out, size_t frames);

  const Assets& assets_;
  Log log_;
  SDL_AudioDeviceID device_ = 0;
  /// Unset while the device is closed and has not failed.
  std::optional<bool> opened_;
  std::map<std::string, Sound> effects_;
  /// Those playing, as many as there are channels at most. Changed only with the device locked.
  std::vector<Voice> voices_;
  std::optional<Music> music_;
  std::vector<std::int32_t> sums_;
  std::vector<std::int16_t> read_;
};

}  // namespace latchkey::sdl
