#pragma once

#include "Model/Results/Results.h"
#include "Model/ScanModel.h"
#include "Model/Scanning/ScanCycle.h"

namespace orvane {

/// The test seam of the model's parts: states a scan passes through, without a scan behind them.
struct ScanModelTesting {
  /// The scanning state without a scanner, as if a scan were under way.
  static void beginScanning(ScanModel& model) {
    ScanCycle& scan = *model.scan();
    scan.isScanning_ = true;
    emit scan.isScanningChanged();
  }
  /// Back to the launch state of the results: no outcome and no scan under way.
  static void forgetOutcome(ScanModel& model) {
    Results& results = *model.results();
    results.install(nullptr);
    results.refreshVisible();
    model.scan()->end();
    emit results.outcomeChanged();
  }
  /// A progress report as the scan thread would post it.
  static void applyProgress(ScanModel& model, const ScanProgress& report) { model.scan()->applyProgress(report); }
};

} // namespace orvane
