#pragma once

#include "dsp.hpp"
#include "source.hpp"

namespace latchkey::synth {

struct Performance {
  Channels channels;   ///< Left and right, running on until the last note has died away.
  std::size_t length;  ///< Samples up to the final bar line.
};

/// Plays a score: "tempo" (beats a minute), "beatsPerBar" and "voices", all with the same number of bars.
///
/// A voice has "gain", "pan" (-1 to 1), an "instrument" and "bars": lines of text with `|` between bars.
/// `C#5` or `Bb3` lasts a beat, `A4:1.5` a beat and a half, `A3+C4+E4` is a chord and `-` a rest.
/// With "pedal" set, notes are held to the end of their bar.
///
/// An instrument has "attack" and "release" (seconds) and "partials", each {"ratio", "gain", "decay"}: a
/// multiple of the note's frequency that loses 60 dB in "decay" seconds.
///
/// Throws on a malformed score, including a bar with the wrong number of beats.
Performance perform(const Json& score);

}  // namespace latchkey::synth
