/*
 * Mixes a list of layers into one mono signal. renderLayers has renderLayer pick a generator by
 * "type", then scales the result and adds it at its start time. Strikes and creaks first build a
 * force signal and send it through resonate, while noise is filtered directly. One Noise serves
 * the whole list, so adding, removing or reordering layers also changes the random details of
 * those that come later.
 */
#include "layers.hpp"

namespace latchkey::synth {
namespace {

/// The curve under `key`, as one value for each of `length` samples.
Signal curve(const Json& layer, const std::string& key, std::size_t length) {
  const auto points = layer.at(key).get<std::vector<double>>();
  if (points.size() < 2) throw std::runtime_error("the curve '" + key + "' needs at least two values");
  Signal values(length);
  for (std::size_t i = 0; i < length; ++i) {
    // Dividing by length, not length - 1, keeps the position below the last point, so index + 1
    // stays in range. With three points and four samples the positions are 0, 0.5, 1 and 1.5; the
    // last value is approached but not reached.
    const double position = static_cast<double>(i * (points.size() - 1)) / static_cast<double>(length);
    const auto index = static_cast<std::size_t>(position);
    values[i] = std::lerp(points[index], points[index + 1], position - std::floor(position));
  }
  return values;
}

// Runs the whole force through a fresh resonator for each mode and sums them. The result is as
// long as the force, so any ringing beyond that is cut off.
Signal resonate(const Json& modes, const Signal& force) {
  Signal out(force.size());
  for (const Json& mode : modes) {
    Resonator resonator(positive(mode, "hz"), positive(mode, "decay"));
    const double gain = positive(mode, "gain");
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * resonator.next(force[i]);
  }
  return out;
}

Signal strike(const Json& layer, std::size_t length, Noise& noise) {
  // Real surfaces grate a little as they meet; a clean pulse alone sounds like a beep.
  constexpr double grit = 0.12;
  constexpr double gritDecay = 0.02;
  const double contact = positive(layer, "contact");
  Signal force(length);
  // The push is half a sine wave, lasting as long as the contact. The rest of the force stays
  // zero, which leaves the modes to ring freely.
  for (std::size_t i = 0; i < length && toSeconds(i) < contact; ++i) {
    force[i] = std::sin(pi * toSeconds(i) / contact);
  }
  Signal out = resonate(layer.at("modes"), force);
  const double level = grit * peak(out);
  // A longer contact dulls the grit too: 1 ms gives 4 / 44.1, about 0.09. The cap matters for
  // contacts under four samples, where a larger factor would make the smoothing overshoot.
  const double smoothing = std::min(1.0, 4 * toSeconds(1) / contact);
  double grating = 0;
  for (std::size_t i = 0; i < length; ++i) {
    grating += smoothing * (noise.next() - grating);
    out[i] += level * grating * decayGain(toSeconds(i), gritDecay);
  }
  return out;
}

Signal filteredNoise(const Json& layer, std::size_t length, Noise& noise) {
  const Signal hz = curve(layer, "hz", length);
  const Signal level = curve(layer, "level", length);
  const double damping = 1 / positive(layer, "q");
  Signal out(length);
  // A state-variable filter, because it stays stable while its centre sweeps.
  double bandState = 0;
  double lowState = 0;
  double softened = 0;
  for (std::size_t i = 0; i < length; ++i) {
    // The tangent puts the band's centre exactly at the wanted frequency. It is positive only for
    // centres between 0 and half the sample rate, which the curve has to keep to.
    const double g = std::tan(pi * hz[i] / sampleRate);
    const double band = (bandState + g * (noise.next() - lowState)) / (1 + g * (g + damping));
    bandState = 2 * band - bandState;
    lowState += 2 * g * band;
    // The band's upper skirt is shallow enough to hiss, so it is rolled off once more.
    softened += 2 * g / (1 + 2 * g) * (band - softened);
    out[i] = softened * level[i];
  }
  return out;
}

Signal creak(const Json& layer, std::size_t length, Noise& noise) {
  const Signal rate = curve(layer, "rate", length);
  const Signal level = curve(layer, "level", length);
  Signal force(length);
  // No two slips are alike: evenly spaced ones would buzz instead of creak.
  double strain = 0;
  double grip = 1;
  for (std::size_t i = 0; i < length; ++i) {
    strain += rate[i] / sampleRate;
    if (strain < grip) continue;
    // Only the grip is taken off, not the whole strain, so the remainder counts towards the next
    // slip and the average rate holds. At 100 slips a second, one comes about every 441 samples.
    strain -= grip;
    grip = 1 + 0.04 * noise.next();
    force[i] = level[i] * (1 + 0.3 * noise.next());
  }
  return resonate(layer.at("modes"), force);
}

Signal renderLayer(const Json& layer, Noise& noise) {
  const auto type = layer.at("type").get<std::string>();
  const std::size_t length = toSamples(positive(layer, "seconds"));
  if (type == "strike") return strike(layer, length, noise);
  if (type == "noise") return filteredNoise(layer, length, noise);
  if (type == "creak") return creak(layer, length, noise);
  throw std::runtime_error("unknown layer type '" + type + "'");
}

}  // namespace

Signal renderLayers(const Json& layers) {
  Signal mix;
  Noise noise;
  for (const Json& layer : layers) {
    const auto start = layer.at("at").get<double>();
    if (start < 0) throw std::runtime_error("'at' must not be negative");
    const Signal signal = renderLayer(layer, noise);
    // Dividing by the layer's own peak makes "gain" its final peak, however loud its modes or
    // filter came out.
    mixInto(mix, signal, toSamples(start), positive(layer, "gain") / peak(signal));
  }
  return mix;
}

}  // namespace latchkey::synth
