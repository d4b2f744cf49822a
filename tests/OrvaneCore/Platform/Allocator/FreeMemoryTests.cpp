// Built twice: with the C library's allocator, and linked as the executable is (with jemalloc
// where the build uses it), so that both hand freed memory back.
#include "Platform/FreeMemory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace orvane {
namespace {

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

constexpr std::size_t mebibyte = 1024 * 1024;

// Small blocks on another thread, as a scan's workers allocate them, freed there; one block
// made after them stays, so that neither allocator can give the pages back on its own by
// shrinking the end of its heap.
TEST(FreeMemory, HandsFreedBlocksOfAnotherThreadBack) {
  constexpr std::size_t blockBytes = 256;
  constexpr std::size_t allocatedBytes = 48 * mebibyte;
  std::unique_ptr<char[]> kept;
  const std::size_t before = residentBytes();
  std::size_t whileHeld = 0;
  std::thread worker([&] {
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(allocatedBytes / blockBytes);
    for (std::size_t i = 0; i < allocatedBytes / blockBytes; ++i) {
      blocks.push_back(std::make_unique<char[]>(blockBytes));
      blocks.back()[0] = 1;
    }
    kept = std::make_unique<char[]>(blockBytes);
    whileHeld = residentBytes();
  });
  worker.join();
  ASSERT_GT(whileHeld, before + allocatedBytes / 2) << "the blocks were never resident";

  FreeMemory::returnToSystem();
  EXPECT_LT(residentBytes(), before + allocatedBytes / 4);
}

} // namespace
} // namespace orvane
