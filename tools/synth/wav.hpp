#pragma once

#include <filesystem>

#include "dsp.hpp"

namespace latchkey::synth {

/// Writes samples within full scale as a 16-bit PCM WAV file. Throws if the file cannot be written.
void writeWav(const std::filesystem::path& path, const Channels& channels);

}  // namespace latchkey::synth
