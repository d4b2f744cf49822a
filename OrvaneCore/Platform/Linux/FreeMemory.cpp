#include "Platform/FreeMemory.h"

#include <malloc.h>

#include <cstddef>

// jemalloc's control call, present when the executable is linked with it.
extern "C" int mallctl(const char* name, void* oldValue, std::size_t* oldLength, void* newValue,
                       std::size_t newLength) __attribute__((weak));

namespace orvane::FreeMemory {

void returnToSystem() {
  if (mallctl != nullptr) {
    // This thread's cache first, so that its blocks are free in the arenas; then the free
    // pages of every arena ("arena.<MALLCTL_ARENAS_ALL>").
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
    return;
  }
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

} // namespace orvane::FreeMemory
