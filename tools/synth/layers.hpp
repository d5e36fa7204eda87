#pragma once

#include "dsp.hpp"
#include "source.hpp"

namespace latchkey::synth {

/// Mixes the layers of an effect. Each starts "at" a time, lasts "seconds", peaks at "gain" and has a "type":
///   "strike"  "modes" hit once; a longer "contact" (seconds) is a softer mallet.
///   "noise"   noise shaped by the curve "level", in a band of sharpness "q" that follows the curve "hz".
///   "creak"   "modes" driven by stick-slip friction, with the curves "rate" (slips a second) and "level".
/// A mode is {"hz", "gain", "decay"}, the decay being the seconds it takes to lose 60 dB.
/// A curve is two or more values spread evenly over the layer. Throws on a malformed layer.
Signal renderLayers(const Json& layers);

}  // namespace latchkey::synth
