/*
 * Converts slices to their identifying texts and back, and picks the opening slice from a
 * summary's counts.
 */
#include "Model/Results/Slice.h"

namespace orvane {

QString rawValue(Slice slice) {
  switch (slice) {
  case Slice::lost: return QStringLiteral("Lost");
  case Slice::covered: return QStringLiteral("Native elsewhere");
  case Slice::fine: return QStringLiteral("Fine");
  case Slice::all: return QStringLiteral("All");
  }
  return {};
}

std::optional<Slice> sliceFromRawValue(const QString& raw) {
  // Searching through rawValue() keeps both directions in step. The match is exact, so "lost"
  // finds nothing.
  for (Slice slice : allSlices) {
    if (rawValue(slice) == raw) return slice;
  }
  return std::nullopt;
}

Slice openingSlice(const ScanSummary& summary) {
  if (summary.lost > 0) return Slice::lost;
  if (summary.covered > 0) return Slice::covered;
  return Slice::all;
}

} // namespace orvane
