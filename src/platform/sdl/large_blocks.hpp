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

/// Starts a helper mapping `count` blocks of `bytes` and bringing their pages in, so that the first large
/// blocks asked for, as many and no larger, come ready: the kernel clears fresh memory as it is first
/// written, and a full-size picture or canvas costs milliseconds of that. Meant for while the program waits
/// on something else, such as the display. Needs takeLargeBlocksInHugePages.
void warmLargeBlocks(int count, std::size_t bytes);
/// Gives the system back what warmLargeBlocks made and nobody took.
void releaseWarmBlocks();

}  // namespace latchkey::sdl
