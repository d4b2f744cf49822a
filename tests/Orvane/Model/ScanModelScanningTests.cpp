#include "Support/ModelFixtures.h"
#include "Support/TempTree.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>

using namespace orvane;
using namespace orvane::testing;
using namespace orvane::BundleKit;

namespace {

// A plugin folder of one lost, one covered pair and one native plugin.
std::string writeFixtureFolder(const TempTree& tree) {
  const std::string folder = tree.folder("Plug-Ins");
  tree.bundle("Plug-Ins/Alpha.vst", "Alpha", "Alpha", thinHeader(sliceX86_64));
  tree.bundle("Plug-Ins/Beta.vst", "Beta", "Beta", thinHeader(sliceX86_64));
  tree.bundle("Plug-Ins/Beta.vst3", "Beta", "Beta", fatHeader({sliceX86_64, sliceArm64}));
  tree.bundle("Plug-Ins/Gamma.clap", "Gamma", "Gamma", thinHeader(sliceArm64));
  return folder;
}

void useFolders(ModelHarness& h, const std::vector<ScanRoot>& roots) {
  storeRoots(h.services, roots);
  for (const ScanRoot& root : roots) h.services.existingPaths.insert(QString::fromStdString(root.path));
  h.model.loadConfig();
}

// Runs every queued task of finished pool jobs, so that nothing a scan posted is still pending.
void drainScans() {
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

} // namespace

class ScanModelScanningTests : public QObject {
  Q_OBJECT

private slots:
  void scanRunsInTheBackgroundAndFinishesOnTheMainThread();
  void progressNeverLandsAfterFinish();
  void startScanTwiceStartsOneScan();
  void startScanClearsTheBannerAndTheProgress();
  void startScanKeepsTheOutcomeUntilTheNewOneArrives();
  void aBlockedFolderRaisesThePermissionBanner();
  void anEmptyListFindsNothing();
  void stopScanEndsTheScanThroughFinish();
  void stopScanWithoutAScanDoesNothing();
  void aModelGoneBeforeTheOutcomeDropsIt();
};

void ScanModelScanningTests::scanRunsInTheBackgroundAndFinishesOnTheMainThread() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});

  QThread* finishedOn = nullptr;
  connect(&h.model, &ScanModel::scanFinished, this, [&] { finishedOn = QThread::currentThread(); });
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QSignalSpy scanning(&h.model, &ScanModel::isScanningChanged);

  h.model.startScan();
  QVERIFY(h.model.isScanning());
  QVERIFY(h.model.hasScanner());
  QCOMPARE(scanning.count(), 1);

  QVERIFY(finished.wait(30000));
  QCOMPARE(finishedOn, QThread::currentThread());
  QVERIFY(!h.model.isScanning());
  QVERIFY(!h.model.hasScanner());
  QCOMPARE(scanning.count(), 2);
  QVERIFY(h.model.hasOutcome());
  QCOMPARE(h.model.totalCount(), 4);
  QCOMPARE(h.model.lostCount(), 1);
  QCOMPARE(h.model.coveredCount(), 1);
  QCOMPARE(h.model.sliceRawValue(), QStringLiteral("Lost"));
  QCOMPARE(names(h.model.visiblePlugins()), QStringList{"Alpha"});
  QCOMPARE(h.model.formatsPresent(),
           (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3, PluginFormat::clap}));
  QVERIFY(!h.model.hasBanner());
}

void ScanModelScanningTests::progressNeverLandsAfterFinish() {
  TempTree tree;
  const std::string folder = tree.folder("Many");
  for (int i = 0; i < 60; ++i) {
    const std::string name = "Plugin" + std::to_string(i);
    tree.bundle("Many/" + name + ".vst3", name, name, thinHeader(sliceArm64));
  }
  ModelHarness h;
  useFolders(h, {{folder, true, true}});

  QList<qint64> inspected;
  bool isFinished = false;
  bool isProgressAfterFinish = false;
  connect(&h.model, &ScanModel::progressChanged, this, [&] {
    if (isFinished) isProgressAfterFinish = true;
    inspected << h.model.progressInspected();
  });
  connect(&h.model, &ScanModel::scanFinished, this, [&] { isFinished = true; });

  h.model.startScan();
  QTRY_VERIFY_WITH_TIMEOUT(isFinished, 30000);
  drainScans();

  QVERIFY(!isProgressAfterFinish);
  // The first report always gets through; later ones arrive in order.
  QVERIFY(!inspected.isEmpty());
  QVERIFY(inspected.front() >= 1);
  QVERIFY(std::is_sorted(inspected.begin(), inspected.end()));
  QVERIFY(inspected.back() <= 60);
  QCOMPARE(h.model.progressFound(), h.model.progressInspected());
  QVERIFY(h.model.progressCurrent().endsWith(QStringLiteral(".vst3")));
}

void ScanModelScanningTests::startScanTwiceStartsOneScan() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  QSignalSpy scanning(&h.model, &ScanModel::isScanningChanged);
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QSignalSpy progress(&h.model, &ScanModel::progressChanged);
  QSignalSpy banner(&h.model, &ScanModel::bannerChanged);

  h.model.startScan();
  h.model.startScan();
  QCOMPARE(scanning.count(), 1);
  QCOMPARE(progress.count(), 0);
  QCOMPARE(banner.count(), 0);

  QVERIFY(finished.wait(30000));
  drainScans();
  QCOMPARE(finished.count(), 1);
  QCOMPARE(scanning.count(), 2);
}

void ScanModelScanningTests::startScanClearsTheBannerAndTheProgress() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  h.model.startScan();
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QVERIFY(finished.wait(30000));
  QVERIFY(h.model.progressInspected() > 0);
  h.model.setBanner(Banner{});

  QSignalSpy progress(&h.model, &ScanModel::progressChanged);
  h.model.startScan();
  QVERIFY(!h.model.hasBanner());
  QCOMPARE(h.model.progress(), ScanProgress{});
  QVERIFY(progress.count() >= 1);
  QVERIFY(finished.wait(30000));
}

void ScanModelScanningTests::startScanKeepsTheOutcomeUntilTheNewOneArrives() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  h.model.setOutcome(makeOutcome(pluginsFromShorthands({"Old:VST2:intel"})));

  h.model.startScan();
  QCOMPARE(h.model.totalCount(), 1);
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QVERIFY(finished.wait(30000));
  QCOMPARE(h.model.totalCount(), 4);
}

void ScanModelScanningTests::aBlockedFolderRaisesThePermissionBanner() {
  TempTree tree;
  const std::string plugins = writeFixtureFolder(tree);
  // Inside a regular file: listed as existing, but it cannot be listed, even by root.
  const std::string blocked = tree.file("plain-file", "x") + "/Plug-Ins";
  ModelHarness h;
  storeRoots(h.services, {{plugins, true, true}, {blocked, true, true}});
  h.services.existingPaths = {QString::fromStdString(plugins), QString::fromStdString(blocked)};
  h.model.loadConfig();

  h.model.startScan();
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QVERIFY(finished.wait(30000));

  QCOMPARE(h.model.property("unreadableRoots").toStringList(), QStringList{QString::fromStdString(blocked)});
  QCOMPARE(h.model.totalCount(), 4);
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("One folder needs your permission"));
  QCOMPARE(h.model.bannerActionTitle(), QStringLiteral("Grant access\u2026"));
  QCOMPARE(h.model.rootList()[1].toMap().value("needsAccess").toBool(), true);
}

void ScanModelScanningTests::anEmptyListFindsNothing() {
  ModelHarness h;
  useFolders(h, {});
  h.model.startScan();
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QVERIFY(finished.wait(30000));
  QVERIFY(h.model.hasOutcome());
  QCOMPARE(h.model.totalCount(), 0);
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("No plugins found"));
  QCOMPARE(h.model.sliceRawValue(), QStringLiteral("All"));
}

void ScanModelScanningTests::stopScanEndsTheScanThroughFinish() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);

  h.model.startScan();
  h.model.stopScan();
  // Stopping does not change the state by itself; the outcome arrives as usual.
  QVERIFY(h.model.isScanning());
  QVERIFY(finished.wait(30000));
  QVERIFY(!h.model.isScanning());
  QVERIFY(!h.model.hasScanner());
  QVERIFY(h.model.hasOutcome());
  QVERIFY(h.model.totalCount() <= 4);
}

void ScanModelScanningTests::stopScanWithoutAScanDoesNothing() {
  ModelHarness h;
  QSignalSpy scanning(&h.model, &ScanModel::isScanningChanged);
  h.model.stopScan();
  QVERIFY(!h.model.isScanning());
  QCOMPARE(scanning.count(), 0);
}

void ScanModelScanningTests::aModelGoneBeforeTheOutcomeDropsIt() {
  TempTree tree;
  auto h = std::make_unique<ModelHarness>();
  useFolders(*h, {{writeFixtureFolder(tree), true, true}});
  h->model.startScan();
  h.reset();
  // The scan's posted tasks find no model and do nothing.
  drainScans();
  QVERIFY(true);
}

QTEST_MAIN(ScanModelScanningTests)
#include "ScanModelScanningTests.moc"
