#pragma once

#include "Records/Plugin.h"
#include "Scanner/Discovery.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace orvane::scanner {

/// Inspects the bundles of one root on a few workers, ahead of the one caller that takes the
/// records in walk order. Inspection is bound by parsing property lists, not by the disk; the
/// caller still checks for cancellation before each record and reports progress itself, so
/// what it sees is the same as inspecting one bundle after the other.
class ParallelInspection {
public:
  /// Starts the workers; `bundles` must outlive the object.
  explicit ParallelInspection(const std::vector<FoundBundle>& bundles);

  /// Workers finish the bundle they hold and claim no further one: after a cancel, at most one
  /// record per worker is read in vain.
  ~ParallelInspection();

  ParallelInspection(const ParallelInspection&) = delete;
  ParallelInspection& operator=(const ParallelInspection&) = delete;

  /// Waits for the record of bundle `index` and hands it over; each index is taken once.
  Plugin take(std::size_t index);

private:
  static constexpr std::size_t maxWorkers = 8;

  void work();

  const std::vector<FoundBundle>& bundles_;
  std::vector<Plugin> plugins_;
  std::vector<std::atomic<bool>> isReady_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::jthread> workers_;
};

} // namespace orvane::scanner
