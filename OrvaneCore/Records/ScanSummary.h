#pragma once

#include "Records/Plugin.h"

#include <cstdint>
#include <vector>

namespace orvane {

/// Counts over the plugins of a scan. `lost` + `covered` = `affected()`.
struct ScanSummary {
  std::int64_t total = 0;
  std::int64_t universal = 0;
  std::int64_t native = 0;
  std::int64_t intel = 0;
  std::int64_t legacy = 0;
  std::int64_t unreadable = 0;
  std::int64_t lost = 0;
  std::int64_t covered = 0;

  ScanSummary() = default;

  /// Counts `plugins`; their siblings must already be attached.
  explicit ScanSummary(const std::vector<Plugin>& plugins);

  std::int64_t fine() const { return universal + native; }
  std::int64_t affected() const { return intel + legacy; }

  bool operator==(const ScanSummary&) const = default;
};

} // namespace orvane
