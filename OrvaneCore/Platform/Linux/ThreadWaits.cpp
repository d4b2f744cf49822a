/*
 * Takes the wait count from the kernel's resource usage for the calling thread alone.
 */
#include "Platform/ThreadWaits.h"

#include <sys/resource.h>

namespace orvane::ThreadWaits {

std::uint64_t voluntaryWaits() {
  rusage usage {};
  // A failed call reads as 0, the same answer as a thread that has not waited.
  if (::getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_nvcsw);
}

} // namespace orvane::ThreadWaits
