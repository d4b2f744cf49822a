#pragma once

#include <chrono>
#include <functional>
#include <mutex>

namespace orvane {

/// Thins a scan's progress reports to at most one per 40 ms. One gate per scan, used on the
/// scan thread; the lock keeps it safe from any thread all the same.
class ProgressGate {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  /// Minimum time between two posted reports.
  static constexpr std::chrono::duration<double> interval{0.04};

  /// `clock` gives the current time; tests pass one they can step.
  explicit ProgressGate(Clock clock = &std::chrono::steady_clock::now);

  /// Records that a report arrived. True for the first report of the scan only, which also
  /// writes the "first bundle inspected" trace point.
  bool noteReport();

  /// True when a report may be posted now: always for the first call, afterwards when at least
  /// `interval` has passed since the last call that answered true. A true answer restarts the wait.
  bool shouldPost();

private:
  // Stands for "never posted"; compared, never subtracted, so no overflow.
  static constexpr std::chrono::steady_clock::time_point distantPast = std::chrono::steady_clock::time_point::min();

  Clock clock_;
  std::mutex lock_;
  std::chrono::steady_clock::time_point last_ = distantPast;
  bool seen_ = false;
};

} // namespace orvane
