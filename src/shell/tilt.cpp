#include "shell/tilt.hpp"

#include <algorithm>

namespace latchkey {

void Tilt::arm(Handler onReading, Time interval) {
  handler_ = std::move(onReading);
  interval = std::max(interval, 1ms);
  // The same pace goes on where it is, so that arming again never brings a reading early.
  if (armed_ && interval == interval_) return;
  armed_ = true;
  interval_ = interval;
  scope_.cancel();
  scope_.every(interval, [this] {
    const Handler handler = handler_;
    handler(reading_.x());
  });
}

void Tilt::stop() {
  scope_.cancel();
  armed_ = false;
  handler_ = {};
}

}  // namespace latchkey
