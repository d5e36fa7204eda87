#pragma once

#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace latchkey {

/// Defines the small self-contained behaviours that the art may give any clip with data-class: link buttons,
/// the exit dialog, and decorations that keep out of the pointer's way.
void defineClipClasses(Stage& stage, Platform& platform);

}  // namespace latchkey
