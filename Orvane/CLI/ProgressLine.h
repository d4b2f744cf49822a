#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace orvane::CLI {

/// What the progress line tells.
struct ScanStatus {
  std::int64_t inspected = 0;
  std::string folder; ///< as shown: shortened and escaped for the terminal; empty when none
};

/// The progress of a scan as one line on a terminal: nothing while the scan is younger than
/// half a second, then the bundles inspected so far and the folder being read, redrawn at most
/// ten times a second and only when it changed, and erased at the end. Pure: the caller gives
/// the time and the status and writes what comes back.
class ProgressLine {
public:
  using Clock = std::chrono::steady_clock;

  static constexpr Clock::duration delay = std::chrono::milliseconds(500);
  static constexpr Clock::duration interval = std::chrono::milliseconds(100);

  /// A line for a scan started at `start`, on a terminal `columns` wide: the line is cut to
  /// fit, so that it never wraps and one carriage return goes back to its start.
  ProgressLine(Clock::time_point start, std::size_t columns);

  /// The bytes that show `status` at `now`; empty when nothing is to be drawn.
  std::string update(Clock::time_point now, const ScanStatus& status);

  /// The bytes that erase the line; empty when none is shown.
  std::string erase();

  /// The text of the line, at most `columns` - 1 characters.
  static std::string text(const ScanStatus& status, std::size_t columns);

private:
  Clock::time_point start_;
  std::size_t columns_;
  bool isShown_ = false;
  Clock::time_point drawnAt_{};
  std::string drawn_;
};

/// Shows a ProgressLine on a terminal from a thread of its own while a scan runs on the
/// caller's: it asks `status` for what to show at every redraw.
class ProgressDisplay {
public:
  ProgressDisplay(std::ostream& terminal, std::size_t columns, std::function<ScanStatus()> status);

  /// Stops and erases the line.
  ~ProgressDisplay() { stop(); }

  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  /// Erases the line; after it the terminal is the caller's again. Waits for a redraw under way.
  void stop();

private:
  void run();

  std::ostream& terminal_;
  std::function<ScanStatus()> status_;
  ProgressLine line_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool isStopping_ = false;
  std::thread thread_;
};

} // namespace orvane::CLI
