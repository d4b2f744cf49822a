#pragma once

#include "Records/ScanSummary.h"

#include <QString>

#include <array>
#include <optional>

namespace orvane {

/// The verdict groups of the results screen; identified by raw value.
enum class Slice { lost, covered, fine, all };

inline constexpr std::array<Slice, 4> allSlices = {Slice::lost, Slice::covered, Slice::fine, Slice::all};

/// "Lost", "Native elsewhere", "Fine", "All".
QString rawValue(Slice slice);

/// The slice with that raw value; no value for any other text.
std::optional<Slice> sliceFromRawValue(const QString& raw);

/// The slice a finished scan opens on: lost when any plugin is lost, else covered when any is
/// covered, else all.
Slice openingSlice(const ScanSummary& summary);

} // namespace orvane
