#pragma once

#include <cstddef>

namespace latchkey::sdl {

/// SDL's blocks of this size and more start on a huge page, and take huge pages where the system allows them.
inline constexpr std::size_t largeBlockBytes = 2 * 1024 * 1024;

/// A picture's texture takes megabytes, and fresh memory comes a small page at a time, each a fault that the
/// kernel clears: for a backdrop that costs about as much as decoding it. Huge pages cost one fault for every
/// two megabytes. So from now on SDL takes its large blocks straight from the system, asking for huge pages,
/// and hands them back when it frees them. Call it before SDL allocates anything that it may free later;
/// blocks from before are freed as before.
void takeLargeBlocksInHugePages();

}  // namespace latchkey::sdl
