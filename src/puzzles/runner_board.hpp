#pragma once

// The board game of the temple: a runner goes after the targets on a graph of nodes joined through gates.
// Each tap closes one gate, and the runner answers with at most one step. Targets that are cut off fly away;
// a runner that reaches one loses the stage.
//
// The pieces stand on the stage's frame of a sub-clip: node markers, gates (frame 1 open, 2 closed), the
// runner, whose frame is its pose, and the targets (frame 1 waiting, 2 freed). The runner stands on the node
// whose marker its bounds overlap.

#include "puzzles/step.hpp"

namespace latchkey::runner {

/// Where a board goes once won, and where once lost.
struct Outcome {
  Flag won;
  Frame next;
  Frame lost;
};

/// Six nodes round a hub that holds the target, each with an outer node: the runner prefers the hub, then
/// the way forward round the ring.
Step ringBoard(const Outcome& outcome);
/// Nine nodes whose runner goes by a fixed order of directions, after two targets.
Step crossingBoard(const Outcome& outcome);
/// Two boards whose runner follows written rules for each node: after two targets, and after three.
Step ruledBoardOfTwo(const Outcome& outcome);
Step ruledBoardOfThree(const Outcome& outcome);

}  // namespace latchkey::runner
