// The results screen's texts: the headline, the subtitle, the counters, the chip titles and the
// empty-list line, all from the counts of the whole outcome so that filters never change them.
#include "ScanModel.h"

#include "Fmt.h"

#include <QVariantMap>

namespace orvane {

namespace {

QString fromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Chip titles and sentence counts are plain decimal, without grouping.
QString plain(std::int64_t value) { return QString::number(value); }

QVariantMap chip(const QString& title, const QString& key, const QString& value) {
  return QVariantMap{{QStringLiteral("title"), title}, {key, value}};
}

} // namespace

QString ScanModel::headlineFor(const ScanSummary& summary) {
  if (summary.lost > 0) return plain(summary.lost) + QStringLiteral(" WILL BE LOST");
  if (summary.covered > 0) return QStringLiteral("NOTHING LOST");
  return QStringLiteral("NOTHING TO LOSE");
}

QString ScanModel::subtitleFor(const ScanSummary& summary, int scannedFolders, const QString& elapsedText) {
  QString text = counterText(summary.total) + QStringLiteral(" plugins in ") + plain(scannedFolders) +
                 QStringLiteral(" folder") + (scannedFolders == 1 ? QString() : QStringLiteral("s")) +
                 QStringLiteral(", read in ") + elapsedText + QStringLiteral(".");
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

QString ScanModel::counterText(std::int64_t value) {
  const QString grouped = Fmt::integer(value);
  return grouped.isEmpty() ? plain(value) : grouped;
}

QString ScanModel::emptyListTextFor(bool hasPlugins) {
  return hasPlugins ? QStringLiteral("Nothing matches that filter.")
                    : QStringLiteral("Nothing was found in the folders on the left.");
}

QVariantList ScanModel::sliceChips() const {
  const QString dot = QStringLiteral(" \u00B7 ");
  const QString key = QStringLiteral("slice");
  return {
      chip(QStringLiteral("Lost") + dot + plain(summary_.lost), key, rawValue(Slice::lost)),
      chip(QStringLiteral("Native elsewhere") + dot + plain(summary_.covered), key, rawValue(Slice::covered)),
      chip(QStringLiteral("Fine") + dot + plain(summary_.fine()), key, rawValue(Slice::fine)),
      chip(QStringLiteral("All") + dot + plain(summary_.total), key, rawValue(Slice::all)),
  };
}

QVariantList ScanModel::formatChips() const {
  const QString key = QStringLiteral("rawValue");
  QVariantList chips{chip(QStringLiteral("Any format"), key, QString())};
  for (PluginFormat format : formatsPresent()) chips.push_back(chip(fromCore(label(format)), key, fromCore(rawValue(format))));
  return chips;
}

} // namespace orvane
