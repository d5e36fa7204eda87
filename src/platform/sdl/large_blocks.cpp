#include "platform/sdl/large_blocks.hpp"

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace latchkey::sdl {
namespace {

constexpr std::size_t hugePage = 2 * 1024 * 1024;

/// The large blocks handed out, and how much was mapped for each.
struct Blocks {
  std::mutex mutex;
  std::map<void*, std::size_t> mapped;
  /// SDL's own, until they are taken.
  SDL_malloc_func malloc = std::malloc;
  SDL_calloc_func calloc = std::calloc;
  SDL_realloc_func realloc = std::realloc;
  SDL_free_func free = std::free;
  bool taken = false;
};

/// Never destroyed: SDL may free blocks while the program ends.
Blocks& blocks() {
  static auto* all = new Blocks;
  return *all;
}

/// Zeroed, as all fresh memory from the system is.
void* mapLarge(std::size_t size) {
  // Only the huge pages that the block covers whole are huge; its tail takes small ones, so that no block
  // holds more than it asked for.
  constexpr std::size_t smallPage = 4096;
  const std::size_t length = (size + smallPage - 1) / smallPage * smallPage;
  // Mapped a huge page longer, so that a start on a huge page's boundary can be cut out of it.
  void* mapped = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const std::size_t head = (hugePage - reinterpret_cast<std::uintptr_t>(mapped) % hugePage) % hugePage;
  char* block = static_cast<char*>(mapped) + head;
  if (head > 0) munmap(mapped, head);
  if (head < hugePage) munmap(block + length, hugePage - head);
  madvise(block, length, MADV_HUGEPAGE);
  Blocks& all = blocks();
  const std::lock_guard lock(all.mutex);
  all.mapped.emplace(block, length);
  return block;
}

/// Returns how much was mapped for the block, or 0 if it is not a large one.
std::size_t largeSize(void* block) {
  Blocks& all = blocks();
  const std::lock_guard lock(all.mutex);
  const auto found = all.mapped.find(block);
  return found == all.mapped.end() ? 0 : found->second;
}

void unmapLarge(void* block) {
  Blocks& all = blocks();
  std::size_t length = 0;
  {
    const std::lock_guard lock(all.mutex);
    const auto found = all.mapped.find(block);
    length = found->second;
    all.mapped.erase(found);
  }
  munmap(block, length);
}

void* SDLCALL takeBlock(std::size_t size) {
  return size >= largeBlockBytes ? mapLarge(size) : blocks().malloc(size);
}

void* SDLCALL takeClearedBlock(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return count * size >= largeBlockBytes ? mapLarge(count * size) : blocks().calloc(count, size);
}

void SDLCALL giveBack(void* block) {
  if (block == nullptr) return;
  if (largeSize(block) > 0) return unmapLarge(block);
  blocks().free(block);
}

void* SDLCALL resize(void* block, std::size_t size) {
  if (block == nullptr) return takeBlock(size);
  const std::size_t large = largeSize(block);
  if (large == 0 && size < largeBlockBytes) return blocks().realloc(block, size);
  // Across the line, or within the large: a fresh block and a copy.
  const std::size_t old = large > 0 ? large : malloc_usable_size(block);
  void* moved = takeBlock(size);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, std::min(old, size));
  giveBack(block);
  return moved;
}

}  // namespace

void takeLargeBlocksInHugePages() {
  Blocks& all = blocks();
  if (std::exchange(all.taken, true)) return;
  SDL_GetMemoryFunctions(&all.malloc, &all.calloc, &all.realloc, &all.free);
  SDL_SetMemoryFunctions(takeBlock, takeClearedBlock, resize, giveBack);
}

}  // namespace latchkey::sdl
