#include "Scanner/PluginScanner.h"

#include <chrono>

namespace orvane {

void PluginScanner::cancel() {
  const std::lock_guard<std::mutex> guard(lock_);
  cancelled_ = true;
}

bool PluginScanner::isCancelled() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return cancelled_;
}

ScanOutcome PluginScanner::scan(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress) {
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
    for (const FoundBundle& bundle : bundles(root.path)) {
      if (isCancelled()) break;
      outcome.plugins.push_back(inspect(bundle.url, bundle.format));
      ++inspected;
      if (onProgress) onProgress(ScanProgress{inspected, inspected, outcome.plugins.back().bundleName});
    }
  }

  attachSiblings(outcome.plugins);
  sortIntoDisplayOrder(outcome.plugins);
  outcome.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

} // namespace orvane
