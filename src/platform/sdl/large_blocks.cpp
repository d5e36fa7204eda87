#include "platform/sdl/large_blocks.hpp"

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace latchkey::sdl {
namespace {

constexpr std::size_t hugePage = 2 * 1024 * 1024;
constexpr std::size_t smallPage = 4096;

std::size_t inSmallPages(std::size_t size) { return (size + smallPage - 1) / smallPage * smallPage; }

struct Mapping {
  char* block = nullptr;
  std::size_t length = 0;
};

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
  /// Mapped and touched ahead, on a helper, and handed out before any fresh block.
  std::shared_future<std::vector<Mapping>> warming;
  std::vector<Mapping> warm;
  bool warmCollected = false;
};

/// Never destroyed: SDL may free blocks while the program ends.
Blocks& blocks() {
  static auto* all = new Blocks;
  return *all;
}

/// A length in small pages that starts on a huge page's boundary, zeroed as all fresh memory from the system
/// is. Only the huge pages that it covers whole are huge; its tail takes small ones, so that no block holds
/// more than it asked for.
Mapping mapAligned(std::size_t length) {
  // Mapped a huge page longer, so that a start on a huge page's boundary can be cut out of it.
  void* mapped = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return {};
  const std::size_t head = (hugePage - reinterpret_cast<std::uintptr_t>(mapped) % hugePage) % hugePage;
  char* block = static_cast<char*>(mapped) + head;
  if (head > 0) munmap(mapped, head);
  if (head < hugePage) munmap(block + length, hugePage - head);
  madvise(block, length, MADV_HUGEPAGE);
  return {block, length};
}

/// A warm block at least `length` long, cut to it, or null. The first call waits for the warming to end.
char* takeWarm(Blocks& all, std::size_t length) {
  if (!all.warming.valid()) return nullptr;
  const std::vector<Mapping>& made = all.warming.get();
  const std::lock_guard lock(all.mutex);
  if (!std::exchange(all.warmCollected, true)) all.warm = made;
  const auto fits = std::find_if(all.warm.begin(), all.warm.end(),
                                 [&](const Mapping& warm) { return warm.length >= length; });
  if (fits == all.warm.end()) return nullptr;
  const Mapping taken = *fits;
  all.warm.erase(fits);
  if (taken.length > length) munmap(taken.block + length, taken.length - length);
  return taken.block;
}

void* mapLarge(std::size_t size) {
  const std::size_t length = inSmallPages(size);
  Blocks& all = blocks();
  char* block = takeWarm(all, length);
  if (block == nullptr) block = mapAligned(length).block;
  if (block == nullptr) return nullptr;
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

void warmLargeBlocks(int count, std::size_t bytes) {
  Blocks& all = blocks();
  if (all.warming.valid()) return;
  all.warming = std::async(std::launch::async, [count, length = inSmallPages(bytes)] {
                  std::vector<Mapping> made;
                  for (int i = 0; i < count; ++i) {
                    const Mapping warm = mapAligned(length);
                    if (warm.block == nullptr) break;
                    // A write a page brings each page in; the kernel has cleared it, and a zero keeps it so.
                    for (std::size_t at = 0; at < length; at += smallPage) warm.block[at] = 0;
                    made.push_back(warm);
                  }
                  return made;
                }).share();
}

void releaseWarmBlocks() {
  Blocks& all = blocks();
  if (!all.warming.valid()) return;
  const std::vector<Mapping>& made = all.warming.get();
  const std::lock_guard lock(all.mutex);
  if (!std::exchange(all.warmCollected, true)) all.warm = made;
  for (const Mapping& warm : all.warm) munmap(warm.block, warm.length);
  all.warm.clear();
}

void takeLargeBlocksInHugePages() {
  Blocks& all = blocks();
  if (std::exchange(all.taken, true)) return;
  SDL_GetMemoryFunctions(&all.malloc, &all.calloc, &all.realloc, &all.free);
  SDL_SetMemoryFunctions(takeBlock, takeClearedBlock, resize, giveBack);
}

}  // namespace latchkey::sdl
