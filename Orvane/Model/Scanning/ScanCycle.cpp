#include "Model/Scanning/ScanCycle.h"

#include "Base/Trace.h"
#include "Model/Banner/CurrentBanner.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderList.h"
#include "Model/PostToMain.h"
#include "Model/Scanning/ProgressGate.h"
#include "Scanner/Scan.h"

#include <QRunnable>
#include <QThreadPool>

#include <utility>

namespace orvane {

ScanCycle::ScanCycle(const FolderList& folders, CurrentBanner& banner, OutcomeSink takeOutcome, QObject* parent)
    : QObject(parent), folders_(folders), banner_(banner), takeOutcome_(std::move(takeOutcome)) {}

ScanCycle::~ScanCycle() {
  // The scan thread holds the scanner too; stop it early, its outcome has nowhere to go.
  if (scanner_) scanner_->cancel();
}

QString ScanCycle::progressCurrent() const { return CoreText::fromPath(progress_.current); }

QString ScanCycle::countText() const {
  return progress_.inspected < 1 ? QStringLiteral("READING") : QString::number(progress_.inspected);
}

QString ScanCycle::currentText() const {
  return progress_.current.empty() ? QStringLiteral("Listing the folders") : progressCurrent();
}

void ScanCycle::startScan() {
  if (isScanning_) return;
  Trace::mark("startScan");

  banner_.clear();
  if (progress_ != ScanProgress{}) {
    progress_ = ScanProgress{};
    emit progressChanged();
  }
  isScanning_ = true;
  emit isScanningChanged();

  scanner_ = std::make_shared<scanner::Scan>();
  // The scanner itself skips folders that are switched off or missing.
  QRunnable* const job = QRunnable::create(
      [scanner = scanner_, roots = folders_.roots(), cycle = QPointer<ScanCycle>(this)]() mutable {
        run(std::move(scanner), std::move(roots), std::move(cycle));
      });
  QThreadPool::globalInstance()->start(job);
}

void ScanCycle::run(std::shared_ptr<scanner::Scan> scanner, std::vector<ScanRoot> roots, QPointer<ScanCycle> cycle) {
  Trace::mark("scan thread running");
  ProgressGate gate;
  ScanOutcome outcome = scanner->run(roots, [&](const ScanProgress& report) {
    gate.noteReport();
    if (!gate.shouldPost()) return;
    postToMain(cycle, [report](ScanCycle& target) { target.applyProgress(report); });
  });
  Trace::mark("scan done on thread");
  // Queued behind every progress report of this scan, so none lands after it. The thread's own
  // reference to the cycle goes with it, so that the last one is dropped on the main thread,
  // where the cycle lives and dies.
  postToMain(std::move(cycle),
             [outcome = std::move(outcome)](ScanCycle& target) mutable { target.finish(std::move(outcome)); });
}

void ScanCycle::applyProgress(const ScanProgress& report) {
  if (!isScanning_ || report == progress_) return;
  progress_ = report;
  emit progressChanged();
}

void ScanCycle::finish(ScanOutcome outcome) {
  Trace::mark("finish on main");
  takeOutcome_(std::move(outcome));
}

void ScanCycle::stopScan() {
  if (scanner_) scanner_->cancel();
}

void ScanCycle::startOrStopScan() {
  if (isScanning_) {
    stopScan();
    return;
  }
  startScan();
}

void ScanCycle::end() {
  scanner_.reset();
  if (!isScanning_) return;
  isScanning_ = false;
  emit isScanningChanged();
}

} // namespace orvane
