/*
 * Gives each verdict its raw value, label and explanation, tells which verdicts are affected, and
 * reads raw values back through the shared matcher.
 */
#include "Records/Verdict.h"

#include "Records/RawValueMatch.h"

namespace orvane {

std::string_view rawValue(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "universal";
  case Verdict::native: return "native";
  case Verdict::intel: return "intel";
  case Verdict::legacy: return "legacy";
  case Verdict::unreadable: return "unreadable";
  }
  // Only a value outside the enumeration gets here, and it reads as unreadable rather than as a
  // working plugin.
  return "unreadable";
}

std::string_view label(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "Universal";
  case Verdict::native: return "Apple silicon";
  case Verdict::intel: return "Intel only";
  case Verdict::legacy: return "32-bit";
  case Verdict::unreadable: return "Unreadable";
  }
  return "Unreadable";
}

std::string_view explanation(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "Intel and Apple silicon in one binary. Fine on any Mac.";
  case Verdict::native: return "Native only. Fine on this Mac, never ran on Intel.";
  case Verdict::intel: return "Runs through Rosetta today and stops after macOS 27.";
  case Verdict::legacy: return "i386 or PowerPC only. Has not run on any macOS since Catalina.";
  case Verdict::unreadable: return "No Mach-O header could be read.";
  }
  return "";
}

// Unreadable is left out, so such a plugin counts neither as affected nor, in ScanSummary, as
// fine.
bool isAffected(Verdict verdict) { return verdict == Verdict::intel || verdict == Verdict::legacy; }

// "intel" matches, but the label "Intel only" does not. The matcher finds rawValue through the
// namespace of Verdict.
std::optional<Verdict> verdictFromRawValue(std::string_view raw) { return matchRawValue(raw, allVerdicts); }

} // namespace orvane
