#pragma once

#include "Records/ScanOutcome.h"
#include "Records/ScanRoot.h"

#include <atomic>
#include <functional>
#include <vector>

namespace orvane::scanner {

/// One scan of a folder list: walks the enabled, existing roots, inspects each bundle, links
/// siblings and sorts. Runs on the thread that calls `run`; `cancel` may come from any thread.
class Scan {
public:
  using ProgressCallback = std::function<void(const ScanProgress&)>;

  Scan() = default;
  Scan(const Scan&) = delete;
  Scan& operator=(const Scan&) = delete;

  /// Stops the scan before its next inspection. Never cleared: a cancelled scan inspects
  /// nothing in later runs.
  void cancel() { isCancelled_.store(true); }

  bool isCancelled() const { return isCancelled_.load(); }

  /// Scans `roots` in order and returns the outcome. Calls `onProgress` after each inspected
  /// bundle, on the calling thread. Never fails: unreadable roots and bundle problems are data.
  ScanOutcome run(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress = {}) const;

private:
  std::atomic<bool> isCancelled_{false};
};

} // namespace orvane::scanner
