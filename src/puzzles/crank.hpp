#pragma once

#include "puzzles/step.hpp"

namespace latchkey {

/// The wheel "wheel1", which points at the pointer while it is dragged, with the unseen handle "gr1" and the
/// marker "red" that follow the pointer. Each pointer move that turns the wheel clockwise by a whole degree
/// or more counts one up, and every other move one down. `tail` runs when the count reaches 30. Where the
/// art has a clip "rise", its frames from first to last follow the count, so that the turning shows.
Step crank(Step tail);

}  // namespace latchkey
