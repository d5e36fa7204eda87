#pragma once

#include "dsp.hpp"

namespace latchkey::synth {

/// Adds, at level `wet`, a room's echoes that lose 60 dB in `decay` seconds. Channels grow to hold the tail.
void addReverb(Channels& channels, double decay, double wet);

}  // namespace latchkey::synth
