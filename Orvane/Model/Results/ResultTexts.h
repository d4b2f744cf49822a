#pragma once

#include "Model/Results/Slice.h"
#include "Records/ScanSummary.h"

#include <QString>

// The results screen's sentences, from the counts of the whole outcome, so that filters never
// change them. Counts in sentences and chip titles are plain decimal, without grouping.
namespace orvane::ResultTexts {

/// "3 WILL BE LOST", "NOTHING LOST" or "NOTHING TO LOSE".
QString headline(const ScanSummary& summary);

/// The sentences under the headline: totals, folders and time, then the lost and covered notes.
/// `elapsedText` is the DisplayNumber::duration form, "" without an outcome.
QString subtitle(const ScanSummary& summary, int scannedFolders, const QString& elapsedText);

/// The verdict group's chip: its raw value, a middle dot and its count ("Lost · 3").
QString sliceChipTitle(Slice slice, const ScanSummary& summary);

/// What the list says when no plugin passes the filters.
QString emptyListText(bool hasPlugins);

} // namespace orvane::ResultTexts
