/*
 * Builds the results screen's sentences and chip titles from a summary's counts, without keeping
 * any state. The headline and the subtitle choose their wording by whether the lost and covered
 * counts are above zero, and countIn() ties each slice to the number on its chip.
 */
#include "Model/Results/ResultTexts.h"

#include "Model/Results/DisplayNumber.h"

namespace orvane::ResultTexts {

namespace {

QString plain(std::int64_t value) { return QString::number(value); }

std::int64_t countIn(Slice slice, const ScanSummary& summary) {
  switch (slice) {
  case Slice::lost: return summary.lost;
  case Slice::covered: return summary.covered;
  case Slice::fine: return summary.fine();
  case Slice::all: return summary.total;
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new slice is not handled.
  return 0;
}

} // namespace

QString headline(const ScanSummary& summary) {
  // Lost outranks covered: with 3 lost and 5 covered this gives "3 WILL BE LOST", and subtitle()
  // mentions the other 5.
  if (summary.lost > 0) return plain(summary.lost) + QStringLiteral(" WILL BE LOST");
  if (summary.covered > 0) return QStringLiteral("NOTHING LOST");
  return QStringLiteral("NOTHING TO LOSE");
}

QString subtitle(const ScanSummary& summary, int scannedFolders, const QString& elapsedText) {
  QString text = DisplayNumber::integer(summary.total) + QStringLiteral(" plugins in ") + plain(scannedFolders) +
                 QStringLiteral(" folder") + (scannedFolders == 1 ? QString() : QStringLiteral("s")) +
                 QStringLiteral(", read in ") + elapsedText + QStringLiteral(".");
  // This sentence has no number of its own; the headline gives it under the same condition.
  if (summary.lost > 0) {
    text += QStringLiteral(" Intel-only with no native version installed; they run through Rosetta today and stop "
                           "after macOS 27.");
  }
  if (summary.covered > 0) {
    text += QStringLiteral(" ") + plain(summary.covered) + QStringLiteral(" more ") +
            (summary.covered == 1 ? QStringLiteral("is") : QStringLiteral("are")) +
            QStringLiteral(" Intel-only but installed natively in another format.");
  }
  return text;
}

QString sliceChipTitle(Slice slice, const ScanSummary& summary) {
  return rawValue(slice) + QStringLiteral(" \u00B7 ") + plain(countIn(slice, summary));
}

QString emptyListText(bool hasPlugins) {
  return hasPlugins ? QStringLiteral("Nothing matches that filter.")
                    : QStringLiteral("Nothing was found in the folders on the left.");
}

} // namespace orvane::ResultTexts
