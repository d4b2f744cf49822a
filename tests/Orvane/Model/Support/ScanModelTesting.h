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
  /// Back to the launch state of the results: no outcome and no scan under way.
  static void forgetOutcome(ScanModel& model) {
    model.outcome_.reset();
    model.summary_ = ScanSummary();
    model.index_ = PluginIndex();
    model.refreshVisible();
    const bool wasScanning = model.isScanning_;
    model.isScanning_ = false;
    if (wasScanning) emit model.isScanningChanged();
    emit model.outcomeChanged();
    emit model.rootsChanged();
  }
  /// A progress report as the scan thread would post it.
  static void applyProgress(ScanModel& model, const ScanProgress& report) { model.applyProgress(report); }
};

} // namespace orvane
