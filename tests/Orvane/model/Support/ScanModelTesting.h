#pragma once

#include "ScanModel.h"

#include <utility>

namespace orvane {

/// The test seam of ScanModel: the finishing step a scan's outcome normally goes through.
struct ScanModelTesting {
  static void finish(ScanModel& model, ScanOutcome outcome) { model.finish(std::move(outcome)); }
  /// The scanning state without a scanner, as if a scan were under way.
  static void beginScanning(ScanModel& model) {
    model.isScanning_ = true;
    emit model.isScanningChanged();
  }
  /// A progress report as the scan thread would post it.
  static void applyProgress(ScanModel& model, const ScanProgress& report) { model.applyProgress(report); }
};

} // namespace orvane
