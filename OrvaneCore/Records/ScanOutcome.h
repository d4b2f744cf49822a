#pragma once

#include "Records/Plugin.h"
#include "Records/ScanRoot.h"
#include "Records/ScanSummary.h"
#include "Records/UnreadableFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

/// The result of one scan.
struct ScanOutcome {
  std::vector<Plugin> plugins;              ///< siblings attached, in display order; each bundle once
  std::vector<ScanRoot> roots;              ///< the scan list exactly as given
  std::vector<std::string> unreadableRoots; ///< enabled, existing roots that could not be listed, in list order
  /// Below the roots, in walk order: the folders that could not be listed and the entries
  /// passed over because their path is too long. Each is reached from the first root, in
  /// the order given, that reaches it.
  std::vector<UnreadableFolder> unreadableSubfolders;
  double elapsed = 0; ///< wall-clock seconds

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
