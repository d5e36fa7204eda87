/*
 * Mixes effects and music into one 16-bit stereo stream, which the audio device pulls through a
 * callback on its own thread. A request to play opens the device if need be, prepares the sound
 * without the lock, and locks the device only to hand it over; the callback reads the same voices
 * and music under that lock. Stopping clears them, and once nothing plays, the device is closed
 * and the cached effects are dropped.
 */
#include "platform/sdl/mixer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace latchkey::sdl {
namespace {

constexpr int channels = 24;
constexpr int sampleRate = 44100;
/// Samples a channel in each buffer the device asks for.
constexpr Uint16 bufferFrames = 1024;

/// Sound drivers print pages of complaints when there is no card; the player gets our one line instead.
SDL_AudioDeviceID openDeviceQuietly(const SDL_AudioSpec& wanted) {
  // Drivers write to the descriptor itself, so it is pointed elsewhere for the opening and
  // restored from this copy. That holds for the whole process: what other threads print to stderr
  // meanwhile is lost too.
  const int saved = ::dup(STDERR_FILENO);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(sink, STDERR_FILENO);
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // The device's own format may differ: SDL converts on the way.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // Pairs with the init above. After a success, closeIfIdle or the destructor does this.
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  ::dup2(saved, STDERR_FILENO);
  ::close(sink);
  ::close(saved);
  return device;
}

// Lowest byte first, as RIFF stores numbers, whatever the machine's own order: 44 AC 00 00 gives
// 0xAC44, or 44100.
Uint32 word(const std::array<Uint8, 24>& bytes, size_t at) {
  return Uint32(bytes[at]) | Uint32(bytes[at + 1]) << 8 | Uint32(bytes[at + 2]) << 16 |
         Uint32(bytes[at + 3]) << 24;
}

Uint16 half(const std::array<Uint8, 24>& bytes, size_t at) {
  return static_cast<Uint16>(bytes[at] | bytes[at + 1] << 8);
}

bool readAll(SDL_RWops* file, Uint8* into, size_t length) {
  return SDL_RWread(file, into, 1, length) == length;
}

}  // namespace

// Closing ends the callback before the members that it reads are destroyed.
Mixer::~Mixer() {
  if (opened_ == true) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Mixer::open() {
  // Only an unset state leads to an attempt. A failure stays recorded as false, since closeIfIdle
  // resets nothing but an open device, so it is logged once and not tried again.
  if (!opened_) {
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = bufferFrames;
    wanted.callback = fill;
    wanted.userdata = this;
    device_ = openDeviceQuietly(wanted);
    opened_ = device_ != 0;
    if (*opened_) {
      // SDL opens a device paused, and calls back only after this.
      SDL_PauseAudioDevice(device_, 0);
    } else {
      log_(std::string("no sound device, so playing silently: ") + SDL_GetError());
    }
  }
  return *opened_;
}

void Mixer::playEffect(const std::string& name) {
  if (!open()) return;
  auto known = effects_.find(name);
  if (known == effects_.end()) {
    const std::filesystem::path file = assets_.sound(name);
    SDL_AudioSpec shape{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    checked(SDL_LoadWAV(file.c_str(), &shape, &data, &length), "load the sound " + name);
    // Frees SDL's buffer on every way out, including the throw below.
    const Handle<Uint8, SDL_FreeWAV> loaded(data);
    // The mix adds samples as they are, so another rate would play at the wrong speed.
    if (shape.format != AUDIO_S16LSB || shape.freq != sampleRate || shape.channels < 1 ||
        shape.channels > 2) {
      throw std::runtime_error("could not load the sound " + name + ": it is not 16-bit sound at 44100 Hz");
    }
    Sound sound{std::vector<std::int16_t>(length / 2), shape.channels};
    std::memcpy(sound.samples.data(), data, sound.samples.size() * 2);
    // Voices point into this map. Its nodes stay put while others are added, and it is emptied
    // only when no voice is left.
    known = effects_.emplace(name, std::move(sound)).first;
  }
  SDL_LockAudioDevice(device_);
  // Past the last channel, a sound is left out, as a full mixer would.
  if (voices_.size() < channels) voices_.push_back({&known->second, 0});
  SDL_UnlockAudioDevice(device_);
}

void Mixer::playMusic(const std::string& name) {
  if (!open()) return;
  const std::filesystem::path path = assets_.sound(name);
  Music music{
      Handle<SDL_RWops, SDL_RWclose>(checked(SDL_RWFromFile(path.c_str(), "rb"), "load the music " + name))};
  // The chunks of a RIFF file, up to its samples.
  std::array<Uint8, 24> bytes{};
  const auto damaged = [&] {
    return std::runtime_error("could not load the music " + name + ": it is damaged");
  };
  if (!readAll(music.file.get(), bytes.data(), 12) || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw damaged();
  }
  // Each chunk has a four-byte name and a size. Unknown ones are skipped, and so are samples that
  // come before their format.
  bool formatKnown = false;
  while (readAll(music.file.get(), bytes.data(), 8)) {
    const Uint32 size = word(bytes, 4);
    if (std::memcmp(bytes.data(), "fmt ", 4) == 0 && size >= 16) {
      if (!readAll(music.file.get(), bytes.data(), 16)) throw damaged();
      music.channels = half(bytes, 2);
      if (half(bytes, 0) != 1 || word(bytes, 4) != sampleRate || half(bytes, 14) != 16 ||
          music.channels < 1 || music.channels > 2) {
        throw std::runtime_error("could not load the music " + name + ": it is not 16-bit sound at 44100 Hz");
      }
      formatKnown = true;
      // Sixteen bytes are read already, and an odd chunk is padded by one: sizes 17 and 18 both
      // move on by 2.
      SDL_RWseek(music.file.get(), size - 16 + (size & 1), RW_SEEK_CUR);
    } else if (std::memcmp(bytes.data(), "data", 4) == 0 && formatKnown) {
      music.start = SDL_RWtell(music.file.get());
      // Whole frames only, so that a loop keeps left and right in place: 1003 bytes of stereo
      // count as 1000.
      music.bytes = size - size % (2 * music.channels);
      break;
    } else {
      SDL_RWseek(music.file.get(), size + (size & 1), RW_SEEK_CUR);
    }
  }
  // Still zero if the file ended before any samples, or held less than one frame of them.
  if (music.bytes <= 0) throw damaged();
  SDL_LockAudioDevice(device_);
  music_ = std::move(music);
  SDL_UnlockAudioDevice(device_);
}

void Mixer::stopMusic() {
  if (opened_ == true) {
    SDL_LockAudioDevice(device_);
    music_.reset();
    SDL_UnlockAudioDevice(device_);
  }
  closeIfIdle();
}

void Mixer::stopAll() {
  if (opened_ == true) {
    SDL_LockAudioDevice(device_);
    // Voices go first, so that closeIfIdle, reached through stopMusic, finds nothing playing.
    voices_.clear();
    SDL_UnlockAudioDevice(device_);
  }
  stopMusic();
}

void Mixer::closeIfIdle() {
  if (opened_ != true) return;
  // The callback removes voices that have ended, so even looking takes the lock.
  SDL_LockAudioDevice(device_);
  const bool idle = voices_.empty() && !music_;
  SDL_UnlockAudioDevice(device_);
  if (!idle) return;
  // An open device wakes its thread for every buffer, even in silence; the next sound opens it again.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  effects_.clear();
  device_ = 0;
  opened_.reset();
}

void SDLCALL Mixer::fill(void* mixer, Uint8* stream, int length) {
  // A frame is two samples of two bytes, so 4096 bytes are 1024 frames.
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream), static_cast<size_t>(length) / 4);
}

void Mixer::mix(std::int16_t* out, size_t frames) {
  // Sums are wide enough not to wrap: 24 voices and the music reach 25 * 32768 = 819200 at most.
  // Only the total is clipped.
  sums_.assign(frames * 2, 0);
  if (music_) {
    // Read as it plays, from the start again at the end.
    const auto frameBytes = static_cast<Sint64>(2 * music_->channels);
    read_.resize(frames * static_cast<size_t>(music_->channels));
    size_t done = 0;
    while (done < frames) {
      if (music_->at >= music_->bytes) music_->at = 0;
      // Stops at the end of the music, and the next round goes on from its start: with 300 frames
      // left of 1024, it reads 300 and then 724.
      const Sint64 wanted =
          std::min(static_cast<Sint64>(frames - done) * frameBytes, music_->bytes - music_->at);
      SDL_RWseek(music_->file.get(), music_->start + music_->at, RW_SEEK_SET);
      const auto got =
          static_cast<Sint64>(SDL_RWread(music_->file.get(), read_.data(), 1, static_cast<size_t>(wanted)));
      const auto gotFrames = static_cast<size_t>(got / frameBytes);
      // A failed read leaves the rest of the buffer without music instead of looping forever.
      if (gotFrames == 0) break;
      for (size_t frame = 0; frame < gotFrames; ++frame) {
        const std::int16_t* sample = read_.data() + frame * static_cast<size_t>(music_->channels);
        sums_[2 * (done + frame)] += sample[0];
        // The second sample in stereo; in mono the same one again, so it sounds on both sides.
        sums_[2 * (done + frame) + 1] += sample[music_->channels - 1];
      }
      done += gotFrames;
      music_->at += static_cast<Sint64>(gotFrames) * frameBytes;
    }
  }
  for (Voice& voice : voices_) {
    const Sound& sound = *voice.sound;
    const auto step = static_cast<size_t>(sound.channels);
    for (size_t frame = 0; frame < frames && voice.at < sound.samples.size(); ++frame, voice.at += step) {
      sums_[2 * frame] += sound.samples[voice.at];
      sums_[2 * frame + 1] += sound.samples[voice.at + step - 1];
    }
  }
  std::erase_if(voices_, [](const Voice& voice) { return voice.at >= voice.sound->samples.size(); });
  for (size_t i = 0; i < frames * 2; ++i) {
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        sums_[i], std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  }
}

}  // namespace latchkey::sdl
