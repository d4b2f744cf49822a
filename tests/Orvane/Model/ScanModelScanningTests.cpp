/*
 * Runs scans of small plugin folders through a ScanModel and checks its state at the start, during
 * progress, after a stop and at the finish. A typical test writes bundles into a TempTree,
 * registers the folder with useFolders, calls startScan and then runs the event loop until
 * outcomeTaken is emitted. The scan works in the global thread pool and posts its progress and
 * outcome back, so neither arrives before the loop runs. Checks placed directly after startScan
 * therefore see only what that call changed itself. The pool outlives a single test, so it is
 * drained after each one.
 */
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
  // Intel code only and no bundle of that name in another format, so this is the one plugin that
  // counts as lost.
  tree.bundle("Plug-Ins/Alpha.vst", "Alpha", "Alpha", thinHeader(sliceX86_64));
  // Also Intel only, but the VST3 of the same name has an arm64 slice, so this one counts as
  // covered rather than lost.
  tree.bundle("Plug-Ins/Beta.vst", "Beta", "Beta", thinHeader(sliceX86_64));
  tree.bundle("Plug-Ins/Beta.vst3", "Beta", "Beta", fatHeader({sliceX86_64, sliceArm64}));
  tree.bundle("Plug-Ins/Gamma.clap", "Gamma", "Gamma", thinHeader(sliceArm64));
  return folder;
}

// The roots and the paths that are to count as existing must both be in place before loadConfig
// runs, which is why it comes last. An empty list registers no path and still loads the
// configuration.
void useFolders(ModelHarness& h, const std::vector<ScanRoot>& roots) {
  storeRoots(h.services, roots);
  for (const ScanRoot& root : roots) h.services.files.existingPaths.insert(QString::fromStdString(root.path));
  h.model.folders()->loadConfig();
}

// Runs every queued task of finished pool jobs, so that nothing a scan posted is still pending.
void drainScans() {
  // The wait has to come first: a job still running could post more after the events were
  // processed, and that would leak into whatever runs next.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

} // namespace

class ScanModelScanningTests : public QObject {
  Q_OBJECT

private slots:
  // Every pool job of a test ends before the next test: the pool's threads then meet on a wait
  // that ThreadSanitizer sees, which it does not see in the pool's own lock.
  void cleanup() { drainScans(); }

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
  void thePaneGoesFromTheProgressStraightToTheResults();
};

void ScanModelScanningTests::scanRunsInTheBackgroundAndFinishesOnTheMainThread() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});

  QThread* finishedOn = nullptr;
  connect(&h.model, &ScanModel::outcomeTaken, this, [&] { finishedOn = QThread::currentThread(); });
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QSignalSpy scanning(h.model.scan(), &ScanCycle::isScanningChanged);

  h.model.scan()->startScan();
  QVERIFY(h.model.scan()->isScanning());
  QVERIFY(h.model.scan()->hasScanner());
  // The switch to scanning is signalled inside startScan; the switch back makes the count 2 after
  // the finish.
  QCOMPARE(scanning.count(), 1);

  QVERIFY(finished.wait(30000));
  QCOMPARE(finishedOn, QThread::currentThread());
  QVERIFY(!h.model.scan()->isScanning());
  QVERIFY(!h.model.scan()->hasScanner());
  QCOMPARE(scanning.count(), 2);
  QVERIFY(h.model.results()->hasOutcome());
  // Bundles are counted, not names: Alpha 1, Beta 2, Gamma 1. Of the two Betas only the Intel one
  // adds to the covered count, so that stays at 1.
  QCOMPARE(h.model.results()->totalCount(), 4);
  QCOMPARE(h.model.results()->lostCount(), 1);
  QCOMPARE(h.model.results()->coveredCount(), 1);
  // With a lost plugin in the outcome the results open on the lost slice, which leaves Alpha as
  // the only visible row. An outcome without plugins opens on "All" instead.
  QCOMPARE(h.model.results()->sliceRawValue(), QStringLiteral("Lost"));
  QCOMPARE(names(h.model.results()->visiblePlugins()), QStringList{"Alpha"});
  QCOMPARE(h.model.results()->formatsPresent(),
           (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3, PluginFormat::clap}));
  QVERIFY(!h.model.banner()->isShown());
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
  connect(h.model.scan(), &ScanCycle::progressChanged, this, [&] {
    if (isFinished) isProgressAfterFinish = true;
    inspected << h.model.scan()->progressInspected();
  });
  connect(&h.model, &ScanModel::outcomeTaken, this, [&] { isFinished = true; });

  h.model.scan()->startScan();
  QTRY_VERIFY_WITH_TIMEOUT(isFinished, 30000);
  // Reports still queued behind the outcome would be delivered here and set isProgressAfterFinish,
  // so the flag is read only after the drain.
  drainScans();

  QVERIFY(!isProgressAfterFinish);
  // The first report always gets through; later ones arrive in order.
  QVERIFY(!inspected.isEmpty());
  // front() and back() need the check for an empty list above; a failed QVERIFY leaves the test
  // before they are reached.
  QVERIFY(inspected.front() >= 1);
  // Equal neighbours pass too: the counter may repeat but must not fall.
  QVERIFY(std::is_sorted(inspected.begin(), inspected.end()));
  QVERIFY(inspected.back() <= 60);
  // Each of the 60 bundles is a plugin, so both counters must agree. The last report stays
  // readable after the finish.
  QCOMPARE(h.model.scan()->progressFound(), h.model.scan()->progressInspected());
  QVERIFY(h.model.scan()->progressCurrent().endsWith(QStringLiteral(".vst3")));
}

void ScanModelScanningTests::startScanTwiceStartsOneScan() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  QSignalSpy scanning(h.model.scan(), &ScanCycle::isScanningChanged);
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QSignalSpy progress(h.model.scan(), &ScanCycle::progressChanged);
  QSignalSpy banner(h.model.banner(), &CurrentBanner::changed);

  h.model.scan()->startScan();
  h.model.scan()->startScan();
  QCOMPARE(scanning.count(), 1);
  // The progress was already empty and no banner was shown, so clearing them signals nothing, and
  // reports from the pool cannot arrive before the loop runs.
  QCOMPARE(progress.count(), 0);
  QCOMPARE(banner.count(), 0);

  QVERIFY(finished.wait(30000));
  // A wrongly started second scan could finish later than the first; without the drain its outcome
  // would be missed by the count below.
  drainScans();
  QCOMPARE(finished.count(), 1);
  QCOMPARE(scanning.count(), 2);
}

void ScanModelScanningTests::startScanClearsTheBannerAndTheProgress() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  h.model.scan()->startScan();
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QVERIFY(finished.wait(30000));
  QVERIFY(h.model.scan()->progressInspected() > 0);
  // Together with the progress left by the first scan, this gives the second start something to
  // clear.
  h.model.banner()->show(Banner{});

  QSignalSpy progress(h.model.scan(), &ScanCycle::progressChanged);
  h.model.scan()->startScan();
  QVERIFY(!h.model.banner()->isShown());
  QCOMPARE(h.model.scan()->progress(), ScanProgress{});
  // Unlike a first start, this one resets a progress that was not empty, so the change is
  // signalled.
  QVERIFY(progress.count() >= 1);
  // wait() needs a new emission; the one already recorded from the first scan does not satisfy it.
  QVERIFY(finished.wait(30000));
}

void ScanModelScanningTests::startScanKeepsTheOutcomeUntilTheNewOneArrives() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  h.model.results()->setOutcome(makeOutcome(pluginsFromShorthands({"Old:VST2:intel"})));

  h.model.scan()->startScan();
  QCOMPARE(h.model.results()->totalCount(), 1);
  // Creating the spy after startScan loses nothing, because the outcome is delivered by the event
  // loop, which first runs inside wait().
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QVERIFY(finished.wait(30000));
  // The new outcome replaces the old one; merging them would give 5.
  QCOMPARE(h.model.results()->totalCount(), 4);
}

void ScanModelScanningTests::aBlockedFolderRaisesThePermissionBanner() {
  TempTree tree;
  const std::string plugins = writeFixtureFolder(tree);
  // Inside a regular file: listed as existing, but it cannot be listed, even by root.
  const std::string blocked = tree.file("plain-file", "x") + "/Plug-Ins";
  ModelHarness h;
  storeRoots(h.services, {{plugins, true, true}, {blocked, true, true}});
  h.services.files.existingPaths = {QString::fromStdString(plugins), QString::fromStdString(blocked)};
  h.model.folders()->loadConfig();

  h.model.scan()->startScan();
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QVERIFY(finished.wait(30000));

  QCOMPARE(h.model.results()->property("unreadableRoots").toStringList(), QStringList{QString::fromStdString(blocked)});
  // The unreadable root does not end the scan: the four bundles of the other root are still found.
  QCOMPARE(h.model.results()->totalCount(), 4);
  QCOMPARE(h.model.banner()->title(), QStringLiteral("One folder needs your permission"));
  QCOMPARE(h.model.banner()->actionTitle(), QStringLiteral("Grant access\u2026"));
  // Row 1 is the blocked folder, since it was stored second.
  QCOMPARE(folderRows(*h.model.folders())[1].value("needsAccess").toBool(), true);
}

void ScanModelScanningTests::anEmptyListFindsNothing() {
  ModelHarness h;
  useFolders(h, {});
  h.model.scan()->startScan();
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QVERIFY(finished.wait(30000));
  QVERIFY(h.model.results()->hasOutcome());
  QCOMPARE(h.model.results()->totalCount(), 0);
  QCOMPARE(h.model.banner()->title(), QStringLiteral("No plugins found"));
  QCOMPARE(h.model.results()->sliceRawValue(), QStringLiteral("All"));
}

void ScanModelScanningTests::stopScanEndsTheScanThroughFinish() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);

  h.model.scan()->startScan();
  h.model.scan()->stopScan();
  // Stopping does not change the state by itself; the outcome arrives as usual.
  QVERIFY(h.model.scan()->isScanning());
  QVERIFY(finished.wait(30000));
  QVERIFY(!h.model.scan()->isScanning());
  QVERIFY(!h.model.scan()->hasScanner());
  QVERIFY(h.model.results()->hasOutcome());
  // The stop may take effect before, during or after the inspection, so any count from 0 to 4 is
  // right.
  QVERIFY(h.model.results()->totalCount() <= 4);
}

void ScanModelScanningTests::stopScanWithoutAScanDoesNothing() {
  ModelHarness h;
  QSignalSpy scanning(h.model.scan(), &ScanCycle::isScanningChanged);
  h.model.scan()->stopScan();
  QVERIFY(!h.model.scan()->isScanning());
  QCOMPARE(scanning.count(), 0);
}

void ScanModelScanningTests::aModelGoneBeforeTheOutcomeDropsIt() {
  TempTree tree;
  // Held by pointer so that the model can be destroyed while its scan may still be running; the
  // tree is declared earlier and outlives it.
  auto h = std::make_unique<ModelHarness>();
  useFolders(*h, {{writeFixtureFolder(tree), true, true}});
  h->model.scan()->startScan();
  h.reset();
  // The scan's posted tasks find no model and do nothing.
  drainScans();
  // Reaching this line is the result: a task that touched the deleted model could crash in the
  // drain or be reported by a sanitizer.
  QVERIFY(true);
}

void ScanModelScanningTests::thePaneGoesFromTheProgressStraightToTheResults() {
  TempTree tree;
  ModelHarness h;
  useFolders(h, {{writeFixtureFolder(tree), true, true}});
  QCOMPARE(h.model.pane(), ScanModel::Pane::Idle);
  QList<ScanModel::Pane> panes;
  connect(&h.model, &ScanModel::paneChanged, this, [&] { panes << h.model.pane(); });
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);

  h.model.scan()->startScan();
  QVERIFY(finished.wait(30000));
  // The second scan starts with results present, yet the pane must go back to the progress, which
  // gives the second pair in the list below.
  h.model.scan()->startScan();
  QVERIFY(finished.wait(30000));

  // Never the greeting between the progress and the first results.
  QCOMPARE(panes, (QList<ScanModel::Pane>{ScanModel::Pane::Scanning, ScanModel::Pane::Results,
                                          ScanModel::Pane::Scanning, ScanModel::Pane::Results}));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(ScanModelScanningTests)
#include "ScanModelScanningTests.moc"
