/*
 * Rolls one ball at a time through two switches and scores the end it reaches. nextBall puts a
 * ball at the start, roll moves it on by a frame until it returns an end other than 0, and judge
 * turns that end into lamps, lives and colours brought home. A switch's position is copied as the
 * ball reaches it, so turning that switch later does not divert the ball.
 */
#include "puzzles/switch_routing.hpp"

namespace latchkey {

void SwitchRouting::resetSeries(const std::vector<int>& order) {
  order_ = order;
  firstTaken_ = secondTaken_ = 0;
  balls_ = 0;
  livesLeft_ = lives;
  lamps_ = 0;
  home_ = {};
}

void SwitchRouting::start(const std::vector<int>& order) {
  resetSeries(order);
  first_ = second_ = 1;
  solved_ = false;
  stretch_ = Stretch::none;
  counter_ = 6;
  nextBall(order);
  // Set after nextBall, which has just made it false because no ball had been counted.
  newSeries_ = true;
}

void SwitchRouting::nextBall(const std::vector<int>& order) {
  // Worked out before any reset: after four balls it gives 6 - 4 = 2 for the first ball of the new
  // series, and the ball after that gives 6 - 1 = 5.
  counter_ = 6 - balls_;
  newSeries_ = balls_ >= 4;
  if (newSeries_) resetSeries(order);
  // The order must hold at least four colours, or at() throws.
  colour_ = order_.at(static_cast<size_t>(balls_));
  ball_ = track_.start;
  stretch_ = Stretch::toFirst;
  ++balls_;
}

// Overshoot is cut off at the goal. With goal 100 and direction 1, 90 becomes 96 and returns
// false; 97 becomes 103, is set to 100 and returns true.
bool SwitchRouting::reach(double& coordinate, double goal, double direction) {
  coordinate += speed * direction;
  if ((goal - coordinate) * direction > 0) return false;
  coordinate = goal;
  return true;
}

int SwitchRouting::roll() {
  if (stretch_ == Stretch::toFirst) {
    ball_.y = track_.start.y;
    if (reach(ball_.x, track_.firstSwitch.x, 1)) {
      firstTaken_ = first_;
      // There is no return here, so the ball also starts on its next stretch in this frame; at the
      // second switch it waits for the next call.
      stretch_ = Stretch::fromFirst;
    } else {
      return 0;
    }
  }
  const auto arrive = [this](int end) {
    stretch_ = Stretch::none;
    ball_ = track_.ends.at(static_cast<size_t>(end));
    return end;
  };
  if (stretch_ == Stretch::fromFirst) {
    switch (firstTaken_) {
      case 1:
        if (reach(ball_.y, track_.secondSwitch.y, 1)) {
          secondTaken_ = second_;
          stretch_ = Stretch::fromSecond;
        }
        return 0;
      case 2:
        return reach(ball_.y, track_.ends[4].y, -1) ? arrive(4) : 0;
      default:
        return reach(ball_.x, track_.ends[5].x, 1) ? arrive(5) : 0;
    }
  }
  if (stretch_ == Stretch::fromSecond) {
    switch (secondTaken_) {
      case 1:
        return reach(ball_.x, track_.ends[3].x, -1) ? arrive(3) : 0;
      case 2:
        return reach(ball_.x, track_.ends[drain].x, 1) ? arrive(drain) : 0;
      default:
        return reach(ball_.y, track_.ends[7].y, 1) ? arrive(7) : 0;
    }
  }
  return 0;
}

SwitchRouting::Verdict SwitchRouting::judge(int end, bool live) {
  firstTaken_ = secondTaken_ = 0;
  Verdict verdict;
  verdict.right = live && targets_.at(static_cast<size_t>(colour_)) == end;
  if (verdict.right) {
    home_.at(static_cast<size_t>(colour_)) = true;
    verdict.lamp = ++lamps_;
  } else {
    // The lamp is the count of lives before the loss, so the first wrong ball of a series gives 4
    // and the next gives 3.
    verdict.lamp = livesLeft_--;
    if (lamps_ > 0) --lamps_;
  }
  // resetSeries clears home_, so all four colours have to come home within one series.
  solved_ = live && home_[1] && home_[2] && home_[3] && home_[4];
  return verdict;
}

}  // namespace latchkey
