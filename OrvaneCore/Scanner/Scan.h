#pragma once

#include "Records/ScanOutcome.h"
#include "Records/ScanRoot.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::scanner {

/// One scan of a folder list: walks the enabled, existing roots, inspects each bundle, links
/// siblings and sorts. Runs on the thread that calls `run`; `cancel` and `folderBeingRead` may
/// come from any thread.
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
  /// bundle, on the calling thread. Never fails: unreadable folders and bundle problems are data.
  ///
  /// Each folder and each bundle is read once, however many roots reach it (one inside another,
  /// the same folder twice, through a link: the same device and inode): it counts where the
  /// first root, in the order given, reaches it, with the path as reached from there. Folders
  /// are listed and bundles inspected many at a time, ahead of the walk; what the outcome and
  /// the progress say is the same as for one call after the other.
  ScanOutcome run(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress = {}) const;

  /// The folder the running scan has reached, as reached from its root: the one being listed
  /// or whose bundles are being inspected. Empty before the walk starts and after it ends.
  std::string folderBeingRead() const;

private:
  std::atomic<bool> isCancelled_{false};
  mutable std::mutex folderLock_;
  mutable std::string folderBeingRead_;
};

} // namespace orvane::scanner
