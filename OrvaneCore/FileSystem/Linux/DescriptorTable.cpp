#include "FileSystem/DescriptorTable.h"

#include <linux/close_range.h>
#include <unistd.h>

namespace orvane::FileSystem {

bool useOwnDescriptorTable() {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer keeps one record per descriptor number for the whole process: the same
  // number open in two tables at once would look like a race between the threads.
  return false;
#else
  // The copy holds only what lies below 3: the other descriptors stay open in the shared table.
  return ::close_range(3, ~0U, CLOSE_RANGE_UNSHARE) == 0;
#endif
}

} // namespace orvane::FileSystem
