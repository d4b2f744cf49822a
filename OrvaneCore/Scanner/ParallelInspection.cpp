/*
 * Worker threads claim bundle indices from a shared counter and write each record into the slot of
 * its index, so the caller can take records in list order whatever order they finish in.
 */
#include "Scanner/ParallelInspection.h"

#include "Scanner/Inspection.h"

#include <algorithm>

namespace orvane::scanner {

ParallelInspection::ParallelInspection(const std::vector<FoundBundle>& bundles)
    : bundles_(bundles), plugins_(bundles.size()), isReady_(bundles.size()) {
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  // With 12 cores and 3 bundles this gives 3 workers; an empty list starts none.
  const std::size_t workerCount = std::min({cores, maxWorkers, bundles.size()});
  workers_.reserve(workerCount);
  for (std::size_t i = 0; i < workerCount; ++i) workers_.emplace_back([this] { work(); });
}

ParallelInspection::~ParallelInspection() {
  // Later claims land past the end, so each worker returns and can be joined.
  next_.store(bundles_.size());
  for (std::jthread& worker : workers_) worker.join();
}

Plugin ParallelInspection::take(std::size_t index) {
  isReady_[index].wait(false);
  return std::move(plugins_[index]);
}

void ParallelInspection::work() {
  for (;;) {
    const std::size_t index = next_.fetch_add(1);
    if (index >= bundles_.size()) return;
    plugins_[index] = inspect(bundles_[index].path, bundles_[index].format);
    // Set only after the record is written: take moves it out once it sees true.
    isReady_[index].store(true);
    isReady_[index].notify_one();
  }
}

} // namespace orvane::scanner
