#pragma once

#include "Records/ScanOutcome.h"
#include "Records/ScanRoot.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class CurrentBanner;
class FolderList;

namespace scanner {
class Scan;
}
struct ScanModelTesting;

/// The scan under way (`AppModel.scan` in QML): starting a scan of the folder list on a pool
/// thread, its throttled progress, stopping it, and handing its outcome on. Lives on the main
/// thread; the scan thread never touches it, it gets copies and posts its results back.
class ScanCycle : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
  Q_PROPERTY(qint64 progressFound READ progressFound NOTIFY progressChanged)
  Q_PROPERTY(qint64 progressInspected READ progressInspected NOTIFY progressChanged)
  Q_PROPERTY(QString progressCurrent READ progressCurrent NOTIFY progressChanged)
  /// The big number of the scanning view: the bundles inspected, or "READING" before the first.
  Q_PROPERTY(QString countText READ countText NOTIFY progressChanged)
  /// The bundle being read, or "Listing the folders" before the first.
  Q_PROPERTY(QString currentText READ currentText NOTIFY progressChanged)

public:
  /// Where a scan's outcome goes, on the main thread, once the scan is over.
  using OutcomeSink = std::function<void(ScanOutcome)>;

  /// Scans `folders`; clears `banner` when a scan starts; hands each outcome to `takeOutcome`,
  /// which is expected to call end(). Both objects must outlive the cycle.
  ScanCycle(const FolderList& folders, CurrentBanner& banner, OutcomeSink takeOutcome, QObject* parent = nullptr);
  /// Stops the scan under way early: its outcome has nowhere to go.
  ~ScanCycle() override;

  bool isScanning() const { return isScanning_; }
  const ScanProgress& progress() const { return progress_; }
  qint64 progressFound() const { return progress_.found; }
  qint64 progressInspected() const { return progress_.inspected; }
  QString progressCurrent() const;
  QString countText() const;
  QString currentText() const;
  /// True while a scan runs: the scanner is dropped when the scan ends.
  bool hasScanner() const { return scanner_ != nullptr; }

  /// Starts a scan of the folder list on a background thread, unless one is under way: clears
  /// the banner and the progress, and keeps the last outcome until the new one arrives.
  Q_INVOKABLE void startScan();
  /// Asks the running scan, if any, to stop; its outcome arrives as usual.
  Q_INVOKABLE void stopScan();
  /// Stops the scan under way when there is one, else starts one (the footer button and the
  /// menu command).
  Q_INVOKABLE void startOrStopScan();

  /// The scanning state is over: not scanning, and the scanner, if any, dropped. Called when an
  /// outcome has been taken in.
  void end();

signals:
  void isScanningChanged();
  void progressChanged();

private:
  friend struct ScanModelTesting;

  void applyProgress(const ScanProgress& report);
  /// The scan thread's outcome, on the main thread.
  void finish(ScanOutcome outcome);
  static void run(std::shared_ptr<scanner::Scan> scanner, std::vector<ScanRoot> roots, QPointer<ScanCycle> cycle);

  const FolderList& folders_;
  CurrentBanner& banner_;
  OutcomeSink takeOutcome_;
  ScanProgress progress_;
  bool isScanning_ = false;
  std::shared_ptr<scanner::Scan> scanner_;
};

} // namespace orvane
