#include "Scanner/PluginScanner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace orvane {

namespace {

// Inspection is bound by parsing property lists, not by the disk, so the bundles of a root are
// inspected by a few workers ahead of the caller. The caller still takes the results one by
// one in walk order, checks for cancellation before each and reports progress itself, so what
// it sees is the same as inspecting one bundle after the other.
class ParallelInspection {
public:
  explicit ParallelInspection(const std::vector<FoundBundle>& bundles)
      : bundles_(bundles), plugins_(bundles.size()), isReady_(bundles.size()) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t workerCount = std::min({cores, maxWorkers, bundles.size()});
    workers_.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) workers_.emplace_back([this] { work(); });
  }

  // Workers finish the bundle they hold and claim no further one: after a cancel, at most one
  // record per worker is read in vain.
  ~ParallelInspection() {
    next_.store(bundles_.size());
    for (std::jthread& worker : workers_) worker.join();
  }

  ParallelInspection(const ParallelInspection&) = delete;
  ParallelInspection& operator=(const ParallelInspection&) = delete;

  /// Waits for the record of bundle `index` and hands it over.
  Plugin take(std::size_t index) {
    isReady_[index].wait(false);
    return std::move(plugins_[index]);
  }

private:
  static constexpr std::size_t maxWorkers = 8;

  void work() {
    for (;;) {
      const std::size_t index = next_.fetch_add(1);
      if (index >= bundles_.size()) return;
      plugins_[index] = PluginScanner::inspect(bundles_[index].url, bundles_[index].format);
      isReady_[index].store(true);
      isReady_[index].notify_one();
    }
  }

  const std::vector<FoundBundle>& bundles_;
  std::vector<Plugin> plugins_;
  std::vector<std::atomic<bool>> isReady_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::jthread> workers_;
};

} // namespace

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
    const std::vector<FoundBundle> found = bundles(root.path);
    if (found.empty() || isCancelled()) continue;
    ParallelInspection inspection(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (isCancelled()) break;
      outcome.plugins.push_back(inspection.take(i));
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
