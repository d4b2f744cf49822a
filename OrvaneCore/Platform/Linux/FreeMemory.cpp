#include "Platform/FreeMemory.h"

#include <malloc.h>

namespace orvane::FreeMemory {

void returnToSystem() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

} // namespace orvane::FreeMemory
