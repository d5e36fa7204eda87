#pragma once

#include <functional>
#include <memory>

namespace latchkey {

/// A fact that starts false and, once set, stays true. Copies share it, so it lives as long as the steps
/// that mention it: a level's flags end with the visit, and the next visit makes new ones.
class Flag {
 public:
  void set() const { *value_ = true; }
  bool operator()() const { return *value_; }

 private:
  std::shared_ptr<bool> value_ = std::make_shared<bool>(false);
};

/// A test that is made anew each time it is asked: a gate, or the reason for a progress jump.
class Condition {
 public:
  /// Always holds.
  Condition() = default;
  Condition(Flag flag) : test_(std::move(flag)) {}
  explicit Condition(std::function<bool()> test) : test_(std::move(test)) {}

  bool operator()() const { return !test_ || test_(); }

 private:
  std::function<bool()> test_;
};

inline Condition operator&&(Condition a, Condition b) {
  return Condition([=] { return a() && b(); });
}

inline Condition operator!(Condition a) {
  return Condition([=] { return !a(); });
}

}  // namespace latchkey
