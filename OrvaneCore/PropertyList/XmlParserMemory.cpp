#include "PropertyList/XmlParserMemory.h"

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace orvane::PropertyList {

namespace {

// Each block starts with its capacity; the caller gets the bytes after it, aligned as malloc's.
constexpr std::size_t headerBytes = alignof(std::max_align_t);
constexpr std::size_t keptBlocks = 4;
// Larger blocks are never kept: a thread would hold on to a large file's memory to the end.
constexpr std::size_t maxKeptCapacity = 256 * 1024;

struct KeptBlocks {
  std::array<void*, keptBlocks> blocks{};
  std::size_t count = 0;

  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks() {
    for (std::size_t i = 0; i < count; ++i) std::free(blocks[i]);
  }
};

thread_local KeptBlocks kept;

std::size_t& capacityOf(void* block) { return *static_cast<std::size_t*>(block); }

void* userPart(void* block) { return static_cast<std::byte*>(block) + headerBytes; }

// The smallest kept block that holds `size` without wasting much of itself.
void* takeKept(std::size_t size) {
  std::size_t best = kept.count;
  for (std::size_t i = 0; i < kept.count; ++i) {
    const std::size_t capacity = capacityOf(kept.blocks[i]);
    if (capacity < size || capacity > 2 * size + 4096) continue;
    if (best == kept.count || capacity < capacityOf(kept.blocks[best])) best = i;
  }
  if (best == kept.count) return nullptr;
  void* block = kept.blocks[best];
  kept.blocks[best] = kept.blocks[--kept.count];
  return block;
}

void* allocate(std::size_t size) {
  if (void* block = takeKept(size)) return userPart(block);
  if (size > SIZE_MAX - headerBytes) return nullptr;
  void* block = std::malloc(headerBytes + size);
  if (block == nullptr) return nullptr;
  capacityOf(block) = size;
  return userPart(block);
}

void deallocate(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<std::byte*>(pointer) - headerBytes;
  if (capacityOf(block) > maxKeptCapacity) {
    std::free(block);
    return;
  }
  if (kept.count == keptBlocks) {
    // The smallest one goes: the pages are the blocks worth keeping.
    std::size_t smallest = 0;
    for (std::size_t i = 1; i < kept.count; ++i) {
      if (capacityOf(kept.blocks[i]) < capacityOf(kept.blocks[smallest])) smallest = i;
    }
    std::free(kept.blocks[smallest]);
    kept.blocks[smallest] = kept.blocks[--kept.count];
  }
  kept.blocks[kept.count++] = block;
}

} // namespace

void keepXmlParserBlocksPerThread() {
  static const bool installed = [] {
    pugi::set_memory_management_functions(allocate, deallocate);
    return true;
  }();
  (void)installed;
}

} // namespace orvane::PropertyList
