// Mach-O header reading on arbitrary bytes.
#include "MachO/MachO.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::optional<std::vector<Arch>> archs = MachO::architectures({data, size});
  // A present result is never empty, and the verdict agrees with presence.
  if (archs && archs->empty()) std::abort();
  if ((MachO::verdict(archs) == Verdict::unreadable) != !archs.has_value()) std::abort();
  return 0;
}
