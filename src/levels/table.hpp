#pragma once

#include "shell/visit.hpp"

namespace latchkey {

/// The rules of every level, by its number.
LevelTable levelTable();

}  // namespace latchkey
