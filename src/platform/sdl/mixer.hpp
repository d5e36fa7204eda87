#pragma once

#include <SDL_mixer.h>

#include <map>
#include <optional>

#include "platform/files.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/handles.hpp"

namespace latchkey::sdl {

/// Opens the sound device at the first sound, and closes it when everything is stopped. Without one it warns
/// once and stays silent.
class Mixer final : public Speaker {
 public:
  Mixer(const Assets& assets, Log log) : assets_(assets), log_(std::move(log)) {}
  ~Mixer() override;

  void playEffect(const std::string& name) override;
  void playMusic(const std::string& name) override;
  void stopMusic() override;
  void stopAll() override;

 private:
  bool open();
  void closeIfIdle();

  const Assets& assets_;
  Log log_;
  /// Unset while the device is closed and has not failed.
  std::optional<bool> opened_;
  std::map<std::string, Handle<Mix_Chunk, Mix_FreeChunk>> effects_;
  Handle<Mix_Music, Mix_FreeMusic> music_;
};

}  // namespace latchkey::sdl
