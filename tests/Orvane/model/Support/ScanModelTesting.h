#pragma once

#include "ScanModel.h"

#include <utility>

namespace orvane {

/// The test seam of ScanModel: the finishing step a scan's outcome normally goes through.
struct ScanModelTesting {
  static void finish(ScanModel& model, ScanOutcome outcome) { model.finish(std::move(outcome)); }
};

} // namespace orvane
