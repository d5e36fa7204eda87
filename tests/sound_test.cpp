/*
 * Checks the built sound files sample by sample, then the mixer that plays them. The first two
 * tests decode WAV files into one list of numbers per channel and measure peaks, mean and the step
 * where a loop joins. The other two drive a real sdl::Mixer: one compares what SDL was given with
 * the decoded sources, the other watches whether SDL's audio subsystem is up. The driver is picked
 * through environment variables, which outlast a test, so both set it before their mixer plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.hpp"
#include "platform/sdl/mixer.hpp"

namespace latchkey {
namespace {

constexpr std::size_t sampleRate = 44100;
// Whole-number division drops the fraction, 44 rather than 44.1, so 20 ms is counted as 880
// samples.
constexpr std::size_t millisecond = sampleRate / 1000;

using Channel = std::vector<double>;

/// The channels of a built sound, from -1 to 1. Throws unless it is a whole 16-bit 44100 Hz WAV file.
std::vector<Channel> load(const std::string& name) {
  constexpr std::size_t header = 44;
  std::ifstream file(LATCHKEY_ASSETS "/sounds/" + name + ".wav", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  const auto word = [&bytes](std::size_t at) -> std::size_t {
    return static_cast<unsigned char>(bytes.at(at)) + 256U * static_cast<unsigned char>(bytes.at(at + 1));
  };
  // A file that can't be opened gives no bytes and stops at the first condition, before word()
  // reads. The data size in bytes 40 to 43 must reach exactly to the end of the file, so a longer
  // header or a chunk after the samples is refused.
  if (!bytes.starts_with("RIFF") || word(22) == 0 || word(24) != sampleRate || word(34) != 16 ||
      header + word(40) + (word(42) << 16) != bytes.size()) {
    throw std::runtime_error(name + ".wav is missing or malformed");
  }
  std::vector<Channel> channels(word(22));
  for (std::size_t i = 0; header + 2 * i < bytes.size(); ++i) {
    // Channels are interleaved, so sample i belongs to channel i modulo their number. The cast
    // brings the sign back: 65535 becomes -1, and 32768 becomes -32768, or -1.0 once divided.
    channels[i % channels.size()].push_back(static_cast<std::int16_t>(word(header + 2 * i)) / 32768.0);
  }
  return channels;
}

double peakDb(std::span<const double> samples) {
  // The floor keeps log10 away from zero: silence or an empty span gives -180 dB, full scale 0.
  double peak = 1e-9;
  for (const double sample : samples) peak = std::max(peak, std::abs(sample));
  return 20 * std::log10(peak);
}

void expectCleanAndAudible(const Channel& channel, double ceilingDb) {
  EXPECT_GT(peakDb(channel), -24);
  EXPECT_LT(peakDb(channel), ceilingDb);
  const double offset = std::reduce(channel.begin(), channel.end()) / static_cast<double>(channel.size());
  EXPECT_NEAR(offset, 0, 0.0005);
}

TEST(Sounds, EffectsStartAtOnceStayCleanAndEndInSilence) {
  for (const char* name :
       {"Zoombut1", "object", "but2", "shake", "but4", "puzzlesolved", "number", "Door1"}) {
    SCOPED_TRACE(name);
    for (const Channel& channel : load(name)) {
      // first() and last() below need that many samples, so a shorter channel ends the test here.
      ASSERT_GT(channel.size(), 20 * millisecond);
      expectCleanAndAudible(channel, -4);
      EXPECT_GT(peakDb(std::span(channel).first(20 * millisecond)), -40);
      EXPECT_LT(peakDb(std::span(channel).last(5 * millisecond)), -70);
    }
  }
}

TEST(Sounds, MusicIsLongQuietAndLoopsWithoutAClick) {
  for (const Channel& channel : load("bgSound")) {
    ASSERT_GE(channel.size(), 45 * sampleRate);
    expectCleanAndAudible(channel, -12);
    const std::size_t last = channel.size() - 1;
    double ordinaryStep = 0;
    // Takes the largest of the 132 steps at either end; the jump from the last sample back to the
    // first may not exceed it.
    for (std::size_t i = 0; i < 3 * millisecond; ++i) {
      ordinaryStep = std::max({ordinaryStep, std::abs(channel[i + 1] - channel[i]),
                               std::abs(channel[last - i] - channel[last - i - 1])});
    }
    EXPECT_LE(std::abs(channel.front() - channel.back()), ordinaryStep);
  }
}

}  // namespace
}  // namespace latchkey

namespace latchkey::test {
namespace {

TEST(Sounds, TheMixerAddsEffectsToTheMusicOnBothSides) {
  // SDL's disk driver writes what the device is given to a file, as fast as it can.
  const ScratchFolder folder;
  const std::string output = (folder.path() / "heard.raw").string();
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
  const Assets assets(LATCHKEY_ASSETS);
  {
    sdl::Mixer mixer(assets, [](const std::string& line) { FAIL() << line; });
    mixer.playMusic("bgSound");
    mixer.playEffect("but2");
    SDL_Delay(100);
    mixer.stopAll();
  }
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream file(output, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  const auto heard = [&](std::size_t sample) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes.at(2 * sample)) |
                                     static_cast<unsigned char>(bytes.at(2 * sample + 1)) << 8);
  };
  const std::vector<Channel> music = load("bgSound");
  const Channel effect = load("but2").front();
  // matches() reads at most effect.size() + 7 * 1024 frames of 4 bytes, so past this check at()
  // stays in range.
  ASSERT_GE(bytes.size(), 4 * (effect.size() + 8 * 1024));
  const auto sample = [](double value) { return static_cast<int>(std::lround(value * 32768)); };
  // The device may ask for a buffer or two before the music or the effect is given to it.
  constexpr std::size_t buffer = 1024;
  const auto matches = [&](std::size_t musicFrom, std::size_t effectFrom) {
    for (std::size_t frame = 0; frame < effectFrom + effect.size(); ++frame) {
      for (std::size_t side = 0; side < 2; ++side) {
        int wanted = frame >= musicFrom ? sample(music[side][frame - musicFrom]) : 0;
        if (frame >= effectFrom) wanted += sample(effect[frame - effectFrom]);
        // The sum is expected to saturate, not wrap: 30000 + 5000 is heard as 32767.
        if (heard(2 * frame + side) != std::clamp(wanted, -32768, 32767)) return false;
      }
    }
    return true;
  };
  bool found = false;
  for (std::size_t musicFrom = 0; musicFrom < 8 * buffer && !found; musicFrom += buffer) {
    // The effect was asked for after the music, so its start is sought from the music's onwards,
    // in whole buffers.
    for (std::size_t effectFrom = musicFrom; effectFrom < 8 * buffer && !found; effectFrom += buffer) {
      found = matches(musicFrom, effectFrom);
    }
  }
  EXPECT_TRUE(found) << "what was heard is not the music with the effect over it";
}

TEST(Sounds, TheDeviceIsClosedWhileNothingPlays) {
  // An open device wakes the game for every buffer, silence or not.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const Assets assets(LATCHKEY_ASSETS);
  sdl::Mixer mixer(assets, [](const std::string& line) { FAIL() << line; });
  mixer.playMusic("bgSound");
  mixer.playEffect("but2");
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
  mixer.stopMusic();
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U) << "closed under a playing effect";
  mixer.stopAll();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
  // Closing isn't final: the next sound has to bring the subsystem up again.
  mixer.playEffect("but2");
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
}

}  // namespace
}  // namespace latchkey::test
