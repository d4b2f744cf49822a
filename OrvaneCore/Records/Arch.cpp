/*
 * Maps architectures to their raw names and back; the reverse direction matches against
 * `allArchs`, so a new case has to be added there as well as to the switch.
 */
#include "Records/Arch.h"

#include "Records/RawValueMatch.h"

namespace orvane {

std::string_view rawValue(Arch arch) {
  switch (arch) {
  case Arch::x86_64: return "x86_64";
  case Arch::arm64: return "arm64";
  case Arch::arm64e: return "arm64e";
  case Arch::i386: return "i386";
  case Arch::arm: return "arm";
  case Arch::ppc: return "ppc";
  case Arch::ppc64: return "ppc64";
  case Arch::unknown: return "unknown";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

std::optional<Arch> archFromRawValue(std::string_view raw) { return matchRawValue(raw, allArchs); }

} // namespace orvane
