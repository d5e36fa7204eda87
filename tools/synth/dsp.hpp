#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace latchkey::synth {

inline constexpr int sampleRate = 44100;
inline constexpr double pi = std::numbers::pi;

/// One channel of samples; full scale is -1 to 1.
using Signal = std::vector<double>;
/// One channel, or left and right of equal length.
using Channels = std::vector<Signal>;

inline std::size_t toSamples(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

inline double toSeconds(std::size_t samples) { return static_cast<double>(samples) / sampleRate; }

/// Rises from 0 to 1 as `x` does, without a corner at either end; flat outside that range.
inline double ease(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

/// The gain that, applied every `interval` seconds, loses 60 dB in `decay` seconds.
inline double decayGain(double interval, double decay) { return std::pow(0.001, interval / decay); }

/// The largest magnitude in `signal`.
inline double peak(const Signal& signal) {
  double largest = 0;
  for (const double sample : signal) largest = std::max(largest, std::abs(sample));
  return largest;
}

/// Adds `source` to `target` from sample `start` on, lengthening `target` if need be.
inline void mixInto(Signal& target, const Signal& source, std::size_t start, double gain) {
  target.resize(std::max(target.size(), start + source.size()));
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

/// White noise from -1 to 1, the same on every run and with every standard library.
class Noise {
 public:
  double next() { return 2.0 * static_cast<double>(engine_()) / std::mt19937::max() - 1; }

 private:
  std::mt19937 engine_;
};

/// One mode of a vibrating body: a unit impulse sets off a unit sine that loses 60 dB in `decay` seconds.
class Resonator {
 public:
  Resonator(double hz, double decay)
      : pole_(std::polar(decayGain(toSeconds(1), decay), 2 * pi * hz / sampleRate)) {}

  double next(double force) {
    state_ = state_ * pole_ + force;
    return state_.imag();
  }

 private:
  std::complex<double> pole_;
  std::complex<double> state_;
};

}  // namespace latchkey::synth
