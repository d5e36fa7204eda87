#pragma once

#include "dsp.hpp"
#include "source.hpp"

namespace latchkey::synth {

/// Renders a source, the same way every time. It has "peakDb" (dBFS), "reverb" {"decay", "wet"} and either
///   "score" (see score.hpp), which makes a seamless stereo loop, or
///   "layers" (see layers.hpp) and "seconds", which make a mono effect that ends in silence.
/// Any "about" is a remark for the reader. Throws on a malformed source.
Channels renderSound(const Json& source);

}  // namespace latchkey::synth
