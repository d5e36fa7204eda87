#pragma once

#include "shell/visit.hpp"

namespace latchkey {

/// Every level that has been built.
LevelTable levelTable();

}  // namespace latchkey
