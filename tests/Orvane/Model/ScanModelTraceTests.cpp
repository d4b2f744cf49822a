#include "Support/ModelFixtures.h"
#include "Support/TempTree.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QThreadPool>

#include <unistd.h>

#include <cstdio>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Sends standard error to a file while alive; `lines()` gives what was written.
class StandardErrorCapture {
public:
  StandardErrorCapture() {
    file_.open();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { restore(); }

  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  /// The labels of the trace lines, in order ("trace +12ms startScan" gives "startScan").
  QStringList traceLabels() {
    restore();
    QFile written(file_.fileName());
    written.open(QIODevice::ReadOnly);
    QStringList labels;
    for (const QByteArray& line : written.readAll().split('\n')) {
      if (!line.startsWith("trace +")) continue;
      labels << QString::fromUtf8(line.mid(line.indexOf("ms ") + 3));
    }
    return labels;
  }

private:
  QTemporaryFile file_;
  int saved_ = -1;
};

} // namespace

class ScanModelTraceTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void oneScanWritesItsTracePointsInOrder();
};

void ScanModelTraceTests::initTestCase() {
  // Read once per process, at the first trace point, which no test has reached yet.
  qputenv("ORVANE_TRACE", "1");
}

void ScanModelTraceTests::oneScanWritesItsTracePointsInOrder() {
  TempTree tree;
  const std::string folder = tree.folder("Plug-Ins");
  tree.bundle("Plug-Ins/Alpha.vst", "Alpha", "Alpha", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree.bundle("Plug-Ins/Beta.vst3", "Beta", "Beta", BundleKit::thinHeader(BundleKit::sliceArm64));
  ModelHarness h;
  storeRoots(h.services, {{folder, true, true}});
  h.services.files.existingPaths = {QString::fromStdString(folder)};
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);

  StandardErrorCapture capture;
  h.model.folders()->loadConfig();
  h.model.scan()->startScan();
  h.model.scan()->startScan(); // turned away before its trace point
  const bool isFinished = finished.wait(30000);
  QThreadPool::globalInstance()->waitForDone();
  const QStringList labels = capture.traceLabels();

  QVERIFY(isFinished);
  QCOMPARE(labels, (QStringList{"loadConfig", "startScan", "scan thread running", "first bundle inspected",
                                "scan done on thread", "finish on main"}));
}

QTEST_MAIN(ScanModelTraceTests)
#include "ScanModelTraceTests.moc"
