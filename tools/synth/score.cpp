/*
 * Plays a JSON score into stereo samples. For each voice, perform has parseBars turn the text into
 * notes timed within their bar, playVoice render them into one mono signal, and then pans that
 * into both channels. The voices share one Noise, so a change to one voice's notes also shifts the
 * small irregularities of the voices after it. The returned length covers whole bars only, while
 * the channels also hold what rings on after them.
 */
#include "score.hpp"

#include <array>
#include <regex>
#include <sstream>

namespace latchkey::synth {
namespace {

struct Note {
  double hz;
  double beat;  ///< Counted from the start of the bar.
  double beats;
};

using Bar = std::vector<Note>;

// Drops empty pieces, so doubled spaces and a leading or trailing bar line do no harm. A piece of
// spaces alone is kept, and parseBar then rejects it as a bar without beats.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, separator);) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

// Expects a name that parseBar's syntax has matched. Octaves change at C, so C to G lie below the
// A of the same octave. For Bb3, B gives 2 and the flat takes 1 off, so the result is 440 * 2^(-1
// + 1/12), about 233 Hz.
double frequency(const std::string& name) {
  constexpr std::array semitonesFromA{0, 2, -9, -7, -5, -4, -2};
  const int accidental = (name[1] == '#') - (name[1] == 'b');
  const int semitones = semitonesFromA[static_cast<std::size_t>(name[0] - 'A')] + accidental;
  return 440 * std::exp2(name.back() - '4' + semitones / 12.0);
}

Bar parseBar(const std::string& text, double beatsPerBar) {
  static const std::regex syntax(R"((-|[A-G][#b]?\d(?:\+[A-G][#b]?\d)*)(?::(\d*\.?\d+))?)");
  Bar bar;
  double beat = 0;
  for (const std::string& word : split(text, ' ')) {
    std::smatch match;
    if (!std::regex_match(word, match, syntax)) throw std::runtime_error("'" + word + "' is not a note");
    const double beats = match[2].matched ? std::stod(match[2]) : 1;
    if (match[1] != "-") {
      for (const std::string& name : split(match[1], '+')) bar.push_back({frequency(name), beat, beats});
    }
    beat += beats;
  }
  // The tolerance absorbs rounding in sums of decimals, but not coarse fractions: three notes of
  // .333 make 0.999 and do not fill one beat.
  if (std::abs(beat - beatsPerBar) > 1e-6) {
    throw std::runtime_error("the bar '" + text + "' has the wrong number of beats");
  }
  return bar;
}

// The end of a line also ends a bar, so a bar cannot run on into the next string.
std::vector<Bar> parseBars(const Json& lines, double beatsPerBar) {
  std::vector<Bar> bars;
  for (const Json& line : lines) {
    for (const std::string& text : split(line.get<std::string>(), '|')) {
      bars.push_back(parseBar(text, beatsPerBar));
    }
  }
  return bars;
}

Signal playNote(const Json& instrument, double hz, double held) {
  const double attack = positive(instrument, "attack");
  const double release = positive(instrument, "release");
  Signal out(toSamples(held + release));
  for (const Json& partial : instrument.at("partials")) {
    const double partialHz = hz * positive(partial, "ratio");
    // Partials from half the sample rate up would fold back as false, lower tones.
    if (partialHz >= sampleRate / 2.0) continue;
    const double decay = positive(partial, "decay");
    Resonator resonator(partialHz, decay);
    // The impulse starts the sine at zero, so this first output is dropped without loss.
    resonator.next(positive(partial, "gain"));
    // Twice the decay is 120 dB down, far below what 16 bits can hold.
    const std::size_t audible = std::min(out.size(), toSamples(2 * decay));
    for (std::size_t i = 0; i < audible; ++i) out[i] += resonator.next(0);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The release starts when the note is let go and reaches zero at the end of the signal, so no
    // note ends in a click. Held for 0.5 s with a release of 0.2 s, it is at half level at 0.6 s.
    out[i] *= ease(toSeconds(i) / attack) * (1 - ease((toSeconds(i) - held) / release));
  }
  return out;
}

Signal playVoice(const Json& voice, const std::vector<Bar>& bars, double beatsPerBar, double beatSeconds,
                 Noise& noise) {
  const bool pedal = voice.value("pedal", false);
  Signal out;
  double barStart = 0;
  for (const Bar& bar : bars) {
    for (const Note& note : bar) {
      // A player leans on the downbeat, and is never quite even in touch or time.
      const double touch = (note.beat == 0 ? 1 : 0.78) * (1 + 0.1 * noise.next());
      // Adding 1 to the noise makes the delay 0 to 12 ms. It must not be negative, since the first
      // note would then start before sample 0.
      const double start = (barStart + note.beat) * beatSeconds + 0.006 * (1 + noise.next());
      const double held = (pedal ? beatsPerBar - note.beat : note.beats) * beatSeconds;
      mixInto(out, playNote(voice.at("instrument"), note.hz, held), toSamples(start), touch);
    }
    barStart += beatsPerBar;
  }
  return out;
}

}  // namespace

Performance perform(const Json& score) {
  const double beatsPerBar = positive(score, "beatsPerBar");
  const double beatSeconds = 60 / positive(score, "tempo");
  Channels channels(2);
  Noise noise;
  std::size_t barCount = 0;
  for (const Json& voice : score.at("voices")) {
    const std::vector<Bar> bars = parseBars(voice.at("bars"), beatsPerBar);
    if (barCount != 0 && bars.size() != barCount) {
      throw std::runtime_error("every voice must have the same number of bars");
    }
    barCount = bars.size();
    const Signal signal = playVoice(voice, bars, beatsPerBar, beatSeconds, noise);
    const double gain = positive(voice, "gain");
    // Maps -1 to 1 onto a quarter circle, so the power stays the same across the field: the centre
    // gives each side about 0.707.
    const double angle = (voice.at("pan").get<double>() + 1) * pi / 4;
    mixInto(channels[0], signal, 0, gain * std::cos(angle));
    mixInto(channels[1], signal, 0, gain * std::sin(angle));
  }
  if (barCount == 0) throw std::runtime_error("the score has no bars");
  return {std::move(channels), toSamples(static_cast<double>(barCount) * beatsPerBar * beatSeconds)};
}

}  // namespace latchkey::synth
