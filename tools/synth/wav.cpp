/*
 * Builds a 16-bit WAV file in memory, header first and then the interleaved channels, and writes
 * it in one go.
 */
#include "wav.hpp"

#include <fstream>
#include <stdexcept>
#include <string>

namespace latchkey::synth {

void writeWav(const std::filesystem::path& path, const Channels& channels) {
  std::string bytes;
  const auto put = [&bytes](auto value, int width) {
    // The low byte goes first, as the format requires.
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  const std::size_t frames = channels.front().size();
  const std::size_t frameBytes = 2 * channels.size();

  bytes += "RIFF";
  // Counts everything after this field: 36 more bytes of header, then the samples.
  put(36 + frames * frameBytes, 4);
  bytes += "WAVEfmt ";
  put(16, 4);  // Length of the format chunk.
  put(1, 2);   // Integer PCM.
  put(channels.size(), 2);
  put(sampleRate, 4);
  put(sampleRate * frameBytes, 4);
  put(frameBytes, 2);
  put(16, 2);  // Bits in a sample.
  bytes += "data";
  put(frames * frameBytes, 4);
  for (std::size_t i = 0; i < frames; ++i) {
    for (const Signal& channel : channels) put(std::lround(channel[i] * 32767), 2);
  }

  std::ofstream file(path, std::ios::binary);
  // Flushing within the test brings out write errors that would otherwise pass unnoticed when the
  // file closes.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace latchkey::synth
