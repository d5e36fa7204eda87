#include "platform/events.hpp"

#include <cmath>

namespace latchkey {
namespace {

// At least a degree of arc anywhere within 229 units of a wheel's hub.
constexpr double shortestMove = 4;
constexpr Time framePeriod = 1000ms / timelineFramesPerSecond + 1ms;

}  // namespace

void MoveMerger::take(const Event& event, std::vector<Event>& out) {
  if (event.kind == Event::Kind::move) {
    const bool farEnough = std::hypot(event.at.x - last_.x, event.at.y - last_.y) >= shortestMove;
    waiting_ = farEnough ? std::optional(event.at) : std::nullopt;
    return;
  }
  if (event.kind == Event::Kind::press || event.kind == Event::Kind::release) {
    waiting_.reset();
    last_ = event.at;
  }
  out.push_back(event);
}

void MoveMerger::flush(Time now, std::vector<Event>& out) {
  if (!waiting_ || now < nextTurn_) return;
  last_ = *waiting_;
  waiting_.reset();
  nextTurn_ = now + framePeriod;
  out.push_back({Event::Kind::move, last_});
}

std::optional<Time> MoveMerger::due() const { return waiting_ ? std::optional(nextTurn_) : std::nullopt; }

}  // namespace latchkey
