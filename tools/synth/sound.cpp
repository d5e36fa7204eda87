/*
 * Renders a score as a stereo loop or layers as a mono effect, then sets the peak. Both pass
 * through placeInRoom before their final length is set, so that the reverb's tail can be folded
 * into the loop or faded out with the effect. Normalising comes last because each of those steps
 * changes the peak.
 */
#include "sound.hpp"

#include "layers.hpp"
#include "reverb.hpp"
#include "score.hpp"

namespace latchkey::synth {
namespace {

// Tracks the slow drift of the signal and subtracts it, which thins out what lies below about 25
// Hz.
void removeOffset(Signal& signal) {
  constexpr double cornerHz = 25;
  double offset = 0;
  for (double& sample : signal) {
    sample -= offset;
    offset += sample * 2 * pi * cornerHz / sampleRate;
  }
}

void placeInRoom(Channels& channels, const Json& reverb) {
  addReverb(channels, positive(reverb, "decay"), positive(reverb, "wet"));
  for (Signal& channel : channels) removeOffset(channel);
}

Channels renderEffect(const Json& source) {
  constexpr double fadeShare = 0.2;
  Channels channels{renderLayers(source.at("layers"))};
  placeInRoom(channels, source.at("reverb"));
  const double seconds = positive(source, "seconds");
  Signal& signal = channels.front();
  signal.resize(toSamples(seconds));
  // The fade takes the last fifth: a 2 s effect is untouched up to 1.6 s and at half level at 1.8
  // s.
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= ease((1 - toSeconds(i) / seconds) / fadeShare);
  return channels;
}

Channels renderLoop(const Json& source) {
  auto [channels, length] = perform(source.at("score"));
  placeInRoom(channels, source.at("reverb"));
  // What rings on past the last bar belongs under the first, as if the piece had just been played.
  for (Signal& channel : channels) {
    // The remainder lets a tail longer than the loop wrap more than once: with a length of 100,
    // sample 250 lands on 50.
    for (std::size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
    channel.resize(length);
  }
  return channels;
}

void normalise(Channels& channels, double peakDb) {
  if (peakDb > 0) throw std::runtime_error("'peakDb' above zero would clip");
  double loudest = 0;
  for (const Signal& channel : channels) loudest = std::max(loudest, peak(channel));
  if (!std::isnormal(loudest)) throw std::runtime_error("the source makes no sound");
  const double gain = std::pow(10, peakDb / 20) / loudest;
  for (Signal& channel : channels) {
    for (double& sample : channel) sample *= gain;
  }
}

}  // namespace

Channels renderSound(const Json& source) {
  Channels channels = source.contains("score") ? renderLoop(source) : renderEffect(source);
  normalise(channels, source.at("peakDb").get<double>());
  return channels;
}

}  // namespace latchkey::synth
