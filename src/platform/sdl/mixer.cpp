#include "platform/sdl/mixer.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace latchkey::sdl {
namespace {

constexpr int channels = 24;

/// Sound drivers print pages of complaints when there is no card; the player gets our one line instead.
bool openDeviceQuietly() {
  const int saved = ::dup(STDERR_FILENO);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(sink, STDERR_FILENO);
  const bool opened =
      SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  ::dup2(saved, STDERR_FILENO);
  ::close(sink);
  ::close(saved);
  return opened;
}

}  // namespace

Mixer::~Mixer() {
  music_.reset();
  effects_.clear();
  if (opened_ == true) Mix_CloseAudio();
}

bool Mixer::open() {
  if (!opened_) {
    opened_ = openDeviceQuietly();
    if (*opened_) {
      Mix_AllocateChannels(channels);
    } else {
      log_(std::string("no sound device, so playing silently: ") + SDL_GetError());
    }
  }
  return *opened_;
}

void Mixer::playEffect(const std::string& name) {
  if (!open()) return;
  auto& effect = effects_[name];
  if (!effect) effect.reset(checked(Mix_LoadWAV(assets_.sound(name).c_str()), "load the sound " + name));
  Mix_PlayChannel(-1, effect.get(), 0);
}

void Mixer::playMusic(const std::string& name) {
  if (!open()) return;
  music_.reset(checked(Mix_LoadMUS(assets_.sound(name).c_str()), "load the music " + name));
  Mix_PlayMusic(music_.get(), -1);
}

void Mixer::stopMusic() {
  music_.reset();
  closeIfIdle();
}

void Mixer::stopAll() {
  if (opened_ == true) Mix_HaltChannel(-1);
  stopMusic();
}

void Mixer::closeIfIdle() {
  if (opened_ != true || Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0) return;
  // An open device wakes its thread for every buffer, even in silence; the next sound opens it again.
  effects_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  opened_.reset();
}

}  // namespace latchkey::sdl
