#include "Scanner/Scan.h"

#include "Scanner/Discovery.h"
#include "Scanner/DisplayOrder.h"
#include "Scanner/ParallelInspection.h"
#include "Scanner/Siblings.h"

#include <chrono>
#include <cstdint>

namespace orvane::scanner {

ScanOutcome Scan::run(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ScanOutcome outcome;
  outcome.roots = roots;
  std::int64_t inspected = 0;

  for (const ScanRoot& root : roots) {
    if (!root.isEnabled || !root.exists) continue;
    if (!isReadable(root.path)) {
      outcome.unreadableRoots.push_back(root.path);
      continue;
    }
    const std::vector<FoundBundle> found = bundles(root.path);
    if (found.empty() || isCancelled()) continue;
    ParallelInspection inspection(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (isCancelled()) break;
      outcome.plugins.push_back(inspection.take(i));
      ++inspected;
      if (onProgress) {
        onProgress(ScanProgress{.found = inspected, .inspected = inspected, .current = outcome.plugins.back().bundleName});
      }
    }
  }

  attachSiblings(outcome.plugins);
  sortIntoDisplayOrder(outcome.plugins);
  outcome.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

} // namespace orvane::scanner
