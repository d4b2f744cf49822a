// Result browsing of ScanModel: the outcome's counts, the three filters and what passes them,
// and taking the result out as a text report or a CSV file.
#include "ScanModel.h"

#include "Fmt.h"
#include "Platform/DesktopServices.h"
#include "Report/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

QString fromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The reports are bytes, file names included; what leaves the app is well-formed UTF-8.
QByteArray asUtf8(const std::string& text) { return QString::fromStdString(text).toUtf8(); }

} // namespace

// --- Outcome ---

void ScanModel::installOutcome(ScanOutcome outcome) {
  auto installed = std::make_shared<const ScanOutcome>(std::move(outcome));
  summary_ = installed->summary();
  index_ = PluginIndex(installed->plugins);
  outcome_ = std::move(installed);
}

void ScanModel::setOutcome(ScanOutcome outcome) {
  installOutcome(std::move(outcome));
  refreshVisible();
  emit outcomeChanged();
  emit rootsChanged();
}

int ScanModel::scannedFolderCount() const {
  if (!outcome_) return 0;
  return static_cast<int>(std::count_if(outcome_->roots.begin(), outcome_->roots.end(),
                                        [](const ScanRoot& root) { return root.isEnabled && root.exists; }));
}

QString ScanModel::elapsedText() const { return outcome_ ? Fmt::duration(outcome_->elapsed) : QString(); }

QStringList ScanModel::unreadableRootList() const {
  QStringList paths;
  if (!outcome_) return paths;
  for (const std::string& path : outcome_->unreadableRoots) paths << QFile::decodeName(QByteArray::fromStdString(path));
  return paths;
}

QVariantList ScanModel::formatsPresentList() const {
  QVariantList list;
  for (PluginFormat format : formatsPresent()) {
    list.push_back(QVariantMap{{QStringLiteral("rawValue"), fromCore(rawValue(format))},
                               {QStringLiteral("label"), fromCore(label(format))}});
  }
  return list;
}

// --- Filters ---

void ScanModel::setSlice(Slice slice) {
  if (slice == slice_) return;
  slice_ = slice;
  refreshVisible();
  emit sliceChanged();
}

void ScanModel::setSliceRawValue(const QString& raw) {
  if (const std::optional<Slice> slice = sliceFromRawValue(raw)) setSlice(*slice);
}

void ScanModel::setFormat(std::optional<PluginFormat> format) {
  if (format == format_) return;
  format_ = format;
  refreshVisible();
  emit formatChanged();
}

QString ScanModel::formatRawValue() const { return format_ ? fromCore(rawValue(*format_)) : QString(); }

void ScanModel::setFormatRawValue(const QString& raw) {
  if (raw.isEmpty()) {
    setFormat(std::nullopt);
    return;
  }
  if (const std::optional<PluginFormat> format = formatFromRawValue(raw.toStdString())) setFormat(*format);
}

void ScanModel::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  std::string query = PluginIndex::query(text.toStdString());
  // Blanks added at either end do not change what shows.
  const bool isQueryChanged = query != query_;
  query_ = std::move(query);
  if (isQueryChanged) refreshVisible();
  emit searchTextChanged();
}

void ScanModel::refreshVisible() {
  std::vector<std::size_t> rows;
  if (outcome_) rows = index_.matching(slice_, format_, query_);
  visibleList_->setRows(outcome_, std::move(rows));
  emit visiblePluginsChanged();
}

std::vector<Plugin> ScanModel::visiblePlugins() const {
  std::vector<Plugin> plugins;
  plugins.reserve(static_cast<std::size_t>(visibleList_->count()));
  for (int row = 0; row < visibleList_->count(); ++row) plugins.push_back(*visibleList_->plugin(row));
  return plugins;
}

// --- Taking the result out ---

void ScanModel::copyList() {
  if (!outcome_ || outcome_->plugins.empty()) return;
  // Every plugin, and the folder list as it is now, not as it was scanned.
  const std::string report = Report::text(outcome_->plugins, roots_);
  services_.setClipboardText(QString::fromStdString(report));

  Banner banner;
  banner.kind = Banner::Kind::success;
  banner.title = QStringLiteral("Copied");
  banner.message = QStringLiteral("The full list is on the clipboard as plain text.");
  setBanner(std::move(banner));
}

void ScanModel::exportCSV() {
  if (!outcome_ || outcome_->plugins.empty()) return;
  // The date in UTC, as the first ten characters of an ISO 8601 date-time.
  const QString date = now_().toUTC().toString(Qt::ISODate).left(10);
  const std::optional<QString> target =
      services_.chooseCsvSaveLocation(QStringLiteral("orvane-") + date + QStringLiteral(".csv"));
  if (!target || target->isEmpty()) return;

  const std::optional<QString> error = services_.writeFileAtomically(*target, asUtf8(Report::csv(outcome_->plugins)));
  Banner banner;
  if (error) {
    banner.kind = Banner::Kind::warning;
    banner.title = QStringLiteral("Could not save the CSV");
    banner.message = *error;
  } else {
    banner.kind = Banner::Kind::success;
    banner.title = QStringLiteral("Exported");
    banner.message = QStringLiteral("Saved ") + QFileInfo(*target).fileName() + QStringLiteral(".");
    banner.actionTitle = QStringLiteral("Reveal");
    banner.action = [model = QPointer<ScanModel>(this), file = *target] {
      if (model) model->revealPath(file);
    };
  }
  setBanner(std::move(banner));
}

void ScanModel::revealPath(const QString& path) { services_.revealInFileManager(path); }

void ScanModel::copyPath(const QString& path) { services_.setClipboardText(path); }

void ScanModel::setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

} // namespace orvane
