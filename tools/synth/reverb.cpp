#include "reverb.hpp"

#include <array>

namespace latchkey::synth {
namespace {

/// One path between the walls, which swallow a little treble at each bounce.
class Echo {
 public:
  Echo(std::size_t delay, double decay) : buffer_(delay), gain_(decayGain(toSeconds(delay), decay)) {}

  double output() const { return buffer_[position_]; }

  void push(double sample) {
    dulled_ += 0.6 * (sample - dulled_);
    buffer_[position_] = gain_ * dulled_;
    if (++position_ == buffer_.size()) position_ = 0;
  }

 private:
  Signal buffer_;
  double gain_;
  double dulled_ = 0;
  std::size_t position_ = 0;
};

/// Smears each click into many with all-pass filters, so that the first echoes do not flutter.
void diffuse(Signal& signal) {
  constexpr double gain = 0.6;
  for (const std::size_t delay : {89U, 211U, 367U, 541U}) {
    Signal buffer(delay);
    for (std::size_t i = 0; i < signal.size(); ++i) {
      const double delayed = buffer[i % delay];
      buffer[i % delay] = signal[i] + gain * delayed;
      signal[i] = delayed - gain * buffer[i % delay];
    }
  }
}

}  // namespace

void addReverb(Channels& channels, double decay, double wet) {
  Signal input;
  for (Signal& channel : channels) {
    channel.resize(channel.size() + toSamples(decay));
    mixInto(input, channel, 0, 1);
  }
  diffuse(input);

  // Prime lengths keep the echoes from piling up into a pitch.
  constexpr std::array delays{673U,  839U,  1031U, 1237U, 1453U, 1693U,
                              1949U, 2221U, 2521U, 2833U, 3167U, 3527U};
  constexpr double share = 1.0 / delays.size();
  std::vector<Echo> echoes;
  echoes.reserve(delays.size());
  for (const std::size_t delay : delays) echoes.emplace_back(delay, decay);

  for (std::size_t i = 0; i < input.size(); ++i) {
    double sum = 0;
    for (const Echo& echo : echoes) sum += echo.output();
    for (std::size_t e = 0; e < echoes.size(); ++e) {
      const double heard = echoes[e].output();
      channels[e % channels.size()][i] += wet * heard;
      // A Householder reflection feeds every path into every other without gaining energy.
      echoes[e].push(heard + share * (input[i] - 2 * sum));
    }
  }
}

}  // namespace latchkey::synth
