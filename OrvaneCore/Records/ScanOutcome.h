#pragma once

#include "Records/Plugin.h"
#include "Records/ScanRoot.h"
#include "Records/ScanSummary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

/// The result of one scan.
struct ScanOutcome {
  std::vector<Plugin> plugins;             ///< siblings attached, in display order
  std::vector<ScanRoot> roots;             ///< the scan list exactly as given
  std::vector<std::string> unreadableRoots; ///< enabled, existing roots that could not be listed
  double elapsed = 0;                      ///< wall-clock seconds

  ScanSummary summary() const { return ScanSummary(plugins); }
};

/// Sent to the progress callback after each inspected bundle.
struct ScanProgress {
  std::int64_t found = 0;
  std::int64_t inspected = 0;
  std::string current;

  bool operator==(const ScanProgress&) const = default;
};

} // namespace orvane
