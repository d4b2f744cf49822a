// The scan cycle of ScanModel: starting a scan on a pool thread, taking progress and the
// outcome back on the main thread, and granting a blocked folder.
#include "ScanModel.h"

#include "FolderAccess.h"
#include "ProgressGate.h"
#include "Report/DisplayPath.h"
#include "Scanner/PluginScanner.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

QString decodedPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Queues `task` on the main thread. The receiver is the application object, which outlives
// every model, and the model is looked up only there, on the thread that deletes it: a model
// gone by then drops the task. Tasks posted from one thread run in the order they were posted.
template <typename Task> void postToMain(const QPointer<ScanModel>& model, Task task) {
  QCoreApplication* const application = QCoreApplication::instance();
  if (!application) return;
  QMetaObject::invokeMethod(
      application,
      [model, task = std::move(task)]() mutable {
        if (ScanModel* const alive = model.data()) task(*alive);
      },
      Qt::QueuedConnection);
}

} // namespace

void ScanModel::startScan() {
  if (isScanning_) return;
  Trace::mark("startScan");

  setBanner(std::nullopt);
  if (progress_ != ScanProgress{}) {
    progress_ = ScanProgress{};
    emit progressChanged();
  }
  isScanning_ = true;
  emit isScanningChanged();

  scanner_ = std::make_shared<PluginScanner>();
  // The scanner itself skips folders that are switched off or missing.
  QRunnable* const job = QRunnable::create(
      [scanner = scanner_, roots = roots_, model = QPointer<ScanModel>(this)]() mutable {
        runScan(std::move(scanner), std::move(roots), std::move(model));
      });
  QThreadPool::globalInstance()->start(job);
}

void ScanModel::runScan(std::shared_ptr<PluginScanner> scanner, std::vector<ScanRoot> roots,
                        QPointer<ScanModel> model) {
  Trace::mark("scan thread running");
  ProgressGate gate;
  ScanOutcome outcome = scanner->scan(roots, [&](const ScanProgress& report) {
    gate.noteReport();
    if (!gate.shouldPost()) return;
    postToMain(model, [report](ScanModel& target) { target.applyProgress(report); });
  });
  Trace::mark("scan done on thread");
  // Queued behind every progress report of this scan, so none lands after it.
  postToMain(model, [outcome = std::move(outcome)](ScanModel& target) mutable { target.finish(std::move(outcome)); });
}

void ScanModel::applyProgress(const ScanProgress& report) {
  if (!isScanning_ || report == progress_) return;
  progress_ = report;
  emit progressChanged();
}

void ScanModel::stopScan() {
  if (scanner_) scanner_->cancel();
}

Slice ScanModel::openingSlice(const ScanSummary& summary) {
  if (summary.lost > 0) return Slice::lost;
  if (summary.covered > 0) return Slice::covered;
  return Slice::all;
}

Banner ScanModel::permissionBanner(const std::vector<std::string>& unreadableRoots, std::function<void()> action) {
  QStringList shortened;
  for (const std::string& path : unreadableRoots) shortened << decodedPath(DisplayPath::abbreviatingHome(path));
  const qsizetype n = shortened.size();

  Banner banner;
  banner.kind = Banner::Kind::warning;
  banner.title = n == 1 ? QStringLiteral("One folder needs your permission")
                        : QString::number(n) + QStringLiteral(" folders need your permission");
  banner.message =
      QStringLiteral("This copy of Orvane runs in the App Sandbox, so it can only read folders you grant. Grant ") +
      shortened.join(QStringLiteral(", ")) + QStringLiteral(" once and it stays granted.");
  banner.actionTitle = QStringLiteral("Grant access\u2026");
  banner.action = std::move(action);
  return banner;
}

void ScanModel::finish(ScanOutcome outcome) {
  Trace::mark("finish on main");

  // Every field first, then the signals, so that no observer sees half a change.
  const bool wasScanning = isScanning_;
  isScanning_ = false;
  scanner_.reset();
  installOutcome(std::move(outcome));
  const Slice opening = openingSlice(summary_);
  const bool isSliceChanged = opening != slice_;
  slice_ = opening;
  const bool isFormatChanged = format_.has_value();
  format_.reset();
  refreshVisible();

  if (wasScanning) emit isScanningChanged();
  emit outcomeChanged();
  emit rootsChanged(); // needsAccess follows the new outcome
  if (isSliceChanged) emit sliceChanged();
  if (isFormatChanged) emit formatChanged();

  if (!outcome_->unreadableRoots.empty()) {
    const QString first = decodedPath(outcome_->unreadableRoots.front());
    setBanner(permissionBanner(outcome_->unreadableRoots, [model = QPointer<ScanModel>(this), first] {
      if (model) model->grantAccess(first);
    }));
  } else if (outcome_->plugins.empty()) {
    Banner banner;
    banner.kind = Banner::Kind::warning;
    banner.title = QStringLiteral("No plugins found");
    banner.message = QStringLiteral("None of the folders in the list holds a .vst, .vst3, .component, .clap or "
                                    ".aaxplugin bundle. Add the folder your plugins live in.");
    setBanner(std::move(banner));
  }
  emit scanFinished();
}

void ScanModel::grantAccess(const QString& path) {
  const std::optional<QString> granted = folderAccess_.request(path);
  if (!granted) return;
  // The user may have picked another folder; that one is added, the blocked one stays.
  if (!hasRoot(*granted)) {
    std::vector<ScanRoot> roots = roots_;
    roots.push_back({QFile::encodeName(*granted).toStdString(), true, true});
    assignRoots(std::move(roots));
  }
  startScan();
}

} // namespace orvane
