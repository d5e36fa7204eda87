/*
 * Turns what a mouse, a touch screen and a tilt sensor report into the events that rooms
 * understand. The mouse and touch classes append both finger and pointer events to a caller's
 * list, remembering between calls which finger is down. The merger keeps one track per finger and
 * one for the pointer; it holds moves back until a flush with the current time, and lets
 * everything else through at once.
 */
#include "platform/events.hpp"

#include <algorithm>
#include <cmath>

namespace latchkey {
namespace {

using Kind = Event::Kind;

// At least a degree of arc anywhere within 229 units of a wheel's hub.
constexpr double shortestMove = 4;
// The division drops the fraction, 1000 / 30 = 33, so the extra millisecond makes it 34 and no
// shorter than a real frame of 33.3 ms.
constexpr Time framePeriod = 1000ms / timelineFramesPerSecond + 1ms;
constexpr int pointerTrack = -1;

bool isTouch(Kind kind) {
  return kind == Kind::touchBegin || kind == Kind::touchMove || kind == Kind::touchEnd;
}

}  // namespace

void MoveMerger::take(const Event& event, std::vector<Event>& out) {
  const bool touch = isTouch(event.kind);
  if (!touch && event.kind != Kind::press && event.kind != Kind::move && event.kind != Kind::release) {
    out.push_back(event);
    return;
  }
  Track& track = tracks_[touch ? event.finger : pointerTrack];
  if (event.kind == Kind::move || event.kind == Kind::touchMove) {
    const bool farEnough = std::hypot(event.at.x - track.last.x, event.at.y - track.last.y) >= shortestMove;
    // Only the newest position waits, and coming back near the last one sent cancels it: after a
    // move sent at (10, 10), (15, 10) waits, but a following (12, 10) leaves nothing to send.
    track.waiting = farEnough ? std::optional(event.at) : std::nullopt;
    return;
  }
  // A press or release carries its own position, so an older waiting move is dropped; otherwise a
  // flush would deliver it after the release. The track's next turn stays as it was.
  track.waiting.reset();
  track.last = event.at;
  out.push_back(event);
}

void MoveMerger::flush(Time now, std::vector<Event>& out) {
  for (auto& [key, track] : tracks_) {
    if (!track.waiting || now < track.nextTurn) continue;
    track.last = *track.waiting;
    track.waiting.reset();
    // Counted from this flush, not from the turn that was due, so a late flush is not followed by
    // a burst to catch up.
    track.nextTurn = now + framePeriod;
    out.push_back(key == pointerTrack ? Event{Kind::move, track.last}
                                      : Event{.kind = Kind::touchMove, .at = track.last, .finger = key});
  }
}

std::optional<Time> MoveMerger::due() const {
  std::optional<Time> first;
  for (const auto& [key, track] : tracks_) {
    // With nothing found yet, value_or supplies the track's own turn, so the first waiting track
    // sets the minimum. The result may already lie in the past.
    if (track.waiting) first = std::min(first.value_or(track.nextTurn), track.nextTurn);
  }
  return first;
}

// The touch event goes out before the pointer event made from it. When the pointer's finger lifts,
// fingers already down do not take over; the next touchBegin does.
void TouchScreen::take(const Event& touch, std::vector<Event>& out) {
  if (touch.kind == Kind::touchBegin && !pointerFinger_) pointerFinger_ = touch.finger;
  out.push_back(touch);
  // An empty optional equals no finger id, so this also stops every finger while none drives the
  // pointer.
  if (pointerFinger_ != touch.finger) return;
  if (touch.kind == Kind::touchEnd) pointerFinger_.reset();
  const Kind kind = touch.kind == Kind::touchBegin ? Kind::press
                    : touch.kind == Kind::touchEnd ? Kind::release
                                                   : Kind::move;
  out.push_back({kind, touch.at});
}

void MouseFingers::leftPress(Point at, std::vector<Event>& out) {
  mouse_ = at;
  out.push_back({Kind::press, at});
  if (dragged_) return;
  const auto near = [&](const std::pair<int, Point>& tip) {
    return std::hypot(tip.second.x - at.x, tip.second.y - at.y) <= reach;
  };
  // Takes the finger parked earliest among those in reach, which need not be the nearest.
  if (const auto tip = std::find_if(parked_.begin(), parked_.end(), near); tip != parked_.end()) {
    dragged_ = tip->first;
    // Keeps the fingertip from jumping to the mouse: a tip at (100, 100) taken up at (110, 95)
    // gives a grip of (-10, 5), so a move to (120, 95) puts the tip at (110, 100).
    grip_ = {tip->second.x - at.x, tip->second.y - at.y};
    out.push_back({.kind = Kind::touchResume, .at = tip->second, .finger = tip->first});
    // Erasing invalidates `tip`, so its finger and position have to be read before this.
    parked_.erase(tip);
    return;
  }
  dragged_ = nextFinger_++;
  grip_ = {};
  out.push_back({.kind = Kind::touchBegin, .at = at, .finger = *dragged_});
}

void MouseFingers::move(Point at, std::vector<Event>& out) {
  mouse_ = at;
  out.push_back({Kind::move, at});
  if (dragged_)
    out.push_back({.kind = Kind::touchMove, .at = {at.x + grip_.x, at.y + grip_.y}, .finger = *dragged_});
}

void MouseFingers::leftRelease(Point at, bool shift, std::vector<Event>& out) {
  const Point tip{at.x + grip_.x, at.y + grip_.y};
  const std::optional<int> finger = std::exchange(dragged_, std::nullopt);
  mouse_ = at;
  out.push_back({Kind::release, at});
  // The flag serves one release only. Returning here leaves the parked fingers down even without
  // Shift.
  if (std::exchange(parkedByRightPress_, false)) return;
  if (shift) {
    if (finger) park(*finger, tip, out);
    return;
  }
  if (finger) out.push_back({.kind = Kind::touchEnd, .at = tip, .finger = *finger});
  // Empties the list as it is read, so the next press finds no finger that has already been
  // lifted.
  for (const auto& [parkedFinger, where] : std::exchange(parked_, {})) {
    out.push_back({.kind = Kind::touchEnd, .at = where, .finger = parkedFinger});
  }
}

void MouseFingers::rightPress(Point at, std::vector<Event>& out) {
  if (const std::optional<int> finger = std::exchange(dragged_, std::nullopt)) {
    // The left button is still down; its release then only ends the pointer's gesture.
    parkedByRightPress_ = true;
    return park(*finger, {mouse_.x + grip_.x, mouse_.y + grip_.y}, out);
  }
  const int finger = nextFinger_++;
  out.push_back({.kind = Kind::touchBegin, .at = at, .finger = finger});
  park(finger, at, out);
}

void MouseFingers::park(int finger, Point at, std::vector<Event>& out) {
  parked_.emplace_back(finger, at);
  out.push_back({.kind = Kind::touchPark, .at = at, .finger = finger});
}

double TiltReading::x() const {
  const auto held = [](const std::array<bool, 2>& from, Key key) {
    return from.at(static_cast<size_t>(key));
  };
  const bool left = held(keys_, Key::left) || held(control_, Key::left);
  const bool right = held(keys_, Key::right) || held(control_, Key::right);
  // A key and the control on the same side count once: a sensor reading of 0.1 becomes 0.4 with
  // left held, by either or both, and stays 0.1 with both sides held.
  return sensor_ + (left == right ? 0 : left ? standIn : -standIn);
}

}  // namespace latchkey
