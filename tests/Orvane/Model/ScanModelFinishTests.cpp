#include "Support/ModelFixtures.h"
#include "Report/DisplayPath.h"
#include "Support/ScanModelTesting.h"
#include "Support/TempTree.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace orvane;
using namespace orvane::testing;

Q_DECLARE_METATYPE(std::vector<orvane::ScanRoot>)

namespace {

const QString sandboxMessageStart =
    QStringLiteral("This copy of Orvane runs in the App Sandbox, so it can only read folders you grant. Grant ");
const QString sandboxMessageEnd = QStringLiteral(" once and it stays granted.");

// Lets a scan that a test started come to its end before the test's model goes.
void waitForScanEnd(ScanModel& model) {
  QTRY_VERIFY_WITH_TIMEOUT(!model.isScanning(), 30000);
}

} // namespace

class ScanModelFinishTests : public QObject {
  Q_OBJECT

private slots:
  void finishChoosesTheSlice_data();
  void finishChoosesTheSlice();
  void finishTakesTheOutcomeIn();

  void finishRaisesTheBanner_data();
  void finishRaisesTheBanner();
  void noBannerLeavesTheOneOnShow();
  void permissionBannerAsksForTheFirstFolderOnly();

  void grantAccess_data();
  void grantAccess();
  void grantingRaisesTheBannerAgainForTheFolderStillBlocked();

  void bannerCommands();
};

void ScanModelFinishTests::finishChoosesTheSlice_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QString>("expected");

  QTest::newRow("a lost plugin") << QStringList{"Alpha:VST2:intel", "Beta:VST3:universal"} << "Lost";
  QTest::newRow("a lost legacy plugin") << QStringList{"Old:VST2:legacy"} << "Lost";
  QTest::newRow("lost and covered") << QStringList{"Alpha:VST2:intel", "Beta:VST2:intel", "Beta:VST3:universal"}
                                    << "Lost";
  QTest::newRow("covered only") << QStringList{"Beta:VST2:intel", "Beta:AU:native"} << "Native elsewhere";
  QTest::newRow("fine only") << QStringList{"Beta:VST3:universal", "Gamma:CLAP:native"} << "All";
  QTest::newRow("unreadable only") << QStringList{"Broken:AAX:unreadable"} << "All";
  QTest::newRow("nothing") << QStringList{} << "All";
}

void ScanModelFinishTests::finishChoosesTheSlice() {
  QFETCH(QStringList, plugins);
  QFETCH(QString, expected);

  ModelHarness h;
  // Filters left over from the last outcome: the format goes, the search text stays.
  h.model.setSliceRawValue(QStringLiteral("Fine"));
  h.model.setFormatRawValue(QStringLiteral("VST3"));
  h.model.setSearchText(QStringLiteral("  be "));
  QSignalSpy formatChanged(&h.model, &ScanModel::formatChanged);

  ScanModelTesting::finish(h.model, makeOutcome(pluginsFromShorthands(plugins)));

  QCOMPARE(h.model.sliceRawValue(), expected);
  QCOMPARE(h.model.formatRawValue(), QString());
  QCOMPARE(formatChanged.count(), 1);
  QCOMPARE(h.model.searchText(), QStringLiteral("  be "));
}

void ScanModelFinishTests::finishTakesTheOutcomeIn() {
  ModelHarness h;
  QSignalSpy outcomeChanged(&h.model, &ScanModel::outcomeChanged);
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  QSignalSpy visibleChanged(&h.model, &ScanModel::visiblePluginsChanged);

  ScanOutcome outcome = makeOutcome(pluginsFromShorthands({"Alpha:VST2:intel", "Beta:VST2:intel", "Beta:VST3:universal"}),
                                    {}, {{"/a", true, true}, {"/b", false, true}});
  outcome.elapsed = 2.44;
  ScanModelTesting::finish(h.model, outcome);

  QVERIFY(h.model.hasOutcome());
  QCOMPARE(h.model.outcome()->plugins, outcome.plugins);
  QVERIFY(!h.model.isScanning());
  QVERIFY(!h.model.hasScanner());
  QCOMPARE(outcomeChanged.count(), 1);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(visibleChanged.count(), 1);
  QCOMPARE(h.model.totalCount(), 3);
  QCOMPARE(h.model.intelCount(), 2);
  QCOMPARE(h.model.universalCount(), 1);
  QCOMPARE(h.model.lostCount(), 1);
  QCOMPARE(h.model.coveredCount(), 1);
  QCOMPARE(h.model.fineCount(), 1);
  QCOMPARE(h.model.affectedCount(), 2);
  QCOMPARE(h.model.scannedFolderCount(), 1);
  QCOMPARE(h.model.property("elapsed").toDouble(), 2.44);
  QCOMPARE(h.model.property("elapsedText").toString(), QStringLiteral("2.4s"));
  QCOMPARE(names(h.model.visiblePlugins()), QStringList{"Alpha"});
}

void ScanModelFinishTests::finishRaisesTheBanner_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QStringList>("unreadable");
  QTest::addColumn<bool>("hasBanner");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("actionTitle");

  const QString home = qEnvironmentVariable("HOME");
  const QString inHome = home + QStringLiteral("/Plug-Ins");
  const QString shortened = QString::fromStdString(DisplayPath::abbreviatingHome(inHome.toStdString()));

  QTest::newRow("nothing found")
      << QStringList{} << QStringList{} << true << "No plugins found"
      << "None of the folders in the list holds a .vst, .vst3, .component, .clap or .aaxplugin bundle. Add the "
         "folder your plugins live in."
      << "";
  QTest::newRow("plugins and every folder read") << QStringList{"Alpha:VST2:intel"} << QStringList{} << false << ""
                                                 << "" << "";
  QTest::newRow("one folder blocked, nothing found")
      << QStringList{} << QStringList{"/Library/Audio/Plug-Ins"} << true << "One folder needs your permission"
      << sandboxMessageStart + "/Library/Audio/Plug-Ins" + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("one folder blocked beside plugins")
      << QStringList{"Alpha:VST2:intel"} << QStringList{"/x"} << true << "One folder needs your permission"
      << sandboxMessageStart + "/x" + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("two folders blocked")
      << QStringList{} << QStringList{"/b", "/a"} << true << "2 folders need your permission"
      << sandboxMessageStart + "/b, /a" + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("a folder in the home folder is shortened")
      << QStringList{} << QStringList{inHome} << true << "One folder needs your permission"
      << sandboxMessageStart + shortened + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("a thousand and two folders, no digit grouping")
      << QStringList{} << QStringList(1002, QStringLiteral("/x")) << true << "1002 folders need your permission"
      << sandboxMessageStart + QStringList(1002, QStringLiteral("/x")).join(", ") + sandboxMessageEnd
      << "Grant access\u2026";
}

void ScanModelFinishTests::finishRaisesTheBanner() {
  QFETCH(QStringList, plugins);
  QFETCH(QStringList, unreadable);
  QFETCH(bool, hasBanner);
  QFETCH(QString, title);
  QFETCH(QString, message);
  QFETCH(QString, actionTitle);

  ModelHarness h;
  std::vector<std::string> blocked;
  for (const QString& path : unreadable) blocked.push_back(path.toStdString());
  ScanModelTesting::finish(h.model, makeOutcome(pluginsFromShorthands(plugins), blocked));

  QCOMPARE(h.model.hasBanner(), hasBanner);
  if (!hasBanner) return;
  QCOMPARE(h.model.bannerKind(), QStringLiteral("warning"));
  QCOMPARE(h.model.bannerTitle(), title);
  QCOMPARE(h.model.bannerMessage(), message);
  QCOMPARE(h.model.bannerActionTitle(), actionTitle);
  QCOMPARE(h.model.bannerHasAction(), !actionTitle.isEmpty());
  QVERIFY(!QUuid::fromString(h.model.bannerId()).isNull());
}

void ScanModelFinishTests::noBannerLeavesTheOneOnShow() {
  ModelHarness h;
  ScanModelTesting::finish(h.model, makeOutcome({}));
  const QString id = h.model.bannerId();
  ScanModelTesting::finish(h.model, makeOutcome(pluginsFromShorthands({"Alpha:VST2:intel"})));
  QCOMPARE(h.model.bannerId(), id);
}

void ScanModelFinishTests::permissionBannerAsksForTheFirstFolderOnly() {
  ModelHarness h;
  ScanModelTesting::finish(h.model, makeOutcome({}, {"/first", "/second"}));
  const QString id = h.model.bannerId();

  h.model.runBannerAction(); // the panel is cancelled

  QCOMPARE(h.services.folderRequests.size(), 1);
  const FolderPanelRequest& request = h.services.folderRequests.front();
  QCOMPARE(request.startingFolder, QStringLiteral("/first"));
  QCOMPARE(request.prompt, QStringLiteral("Grant Access"));
  QCOMPARE(request.message,
           QStringLiteral("Orvane needs your permission to read /first. Choose the folder to allow it."));
  // Cancelled: nothing else happens, the banner stays.
  QVERIFY(!h.model.isScanning());
  QCOMPARE(h.model.bannerId(), id);
}

void ScanModelFinishTests::grantAccess_data() {
  QTest::addColumn<std::vector<ScanRoot>>("initial");
  QTest::addColumn<QVariant>("answer"); // invalid: cancelled
  QTest::addColumn<std::vector<ScanRoot>>("expected");
  QTest::addColumn<bool>("isScanStarted");

  const std::vector<ScanRoot> list{{"/missing/a", true, false}, {"/missing/off", false, false}};
  QTest::newRow("cancelled") << list << QVariant() << list << false;
  QTest::newRow("the folder asked for, already listed") << list << QVariant(QStringLiteral("/missing/a")) << list
                                                        << true;
  QTest::newRow("a listed folder switched off stays off")
      << list << QVariant(QStringLiteral("/missing/off")) << list << true;
  QTest::newRow("a different folder is added, the blocked one stays")
      << list << QVariant(QStringLiteral("/missing/elsewhere"))
      << std::vector<ScanRoot>{list[0], list[1], {"/missing/elsewhere", true, true}} << true;
}

void ScanModelFinishTests::grantAccess() {
  QFETCH(std::vector<ScanRoot>, initial);
  QFETCH(QVariant, answer);
  QFETCH(std::vector<ScanRoot>, expected);
  QFETCH(bool, isScanStarted);

  ModelHarness h;
  storeRoots(h.services, initial);
  h.model.loadConfig();
  ScanModelTesting::finish(h.model, makeOutcome({}, {"/missing/a"}));
  const QString id = h.model.bannerId();
  h.services.writtenKeys.clear();
  if (answer.isValid()) h.services.folderAnswers.push_back(answer.toString());
  QSignalSpy scanning(&h.model, &ScanModel::isScanningChanged);

  h.model.grantAccess(QStringLiteral("/missing/a"));

  QCOMPARE(h.model.roots(), expected);
  QCOMPARE(h.services.writtenKeys.contains(QStringLiteral("scanRoots")), expected != initial);
  QCOMPARE(h.model.isScanning(), isScanStarted);
  QCOMPARE(scanning.count(), isScanStarted ? 1 : 0);
  if (!isScanStarted) {
    QCOMPARE(h.model.bannerId(), id);
    return;
  }
  QVERIFY(!h.model.hasBanner()); // a new scan clears it
  const BookmarkMap bookmarks = h.services.bookmarkMap(QStringLiteral("folderBookmarks")).value_or(BookmarkMap{});
  QVERIFY(bookmarks.contains(answer.toString()));
  waitForScanEnd(h.model);
}

void ScanModelFinishTests::grantingRaisesTheBannerAgainForTheFolderStillBlocked() {
  TempTree tree;
  const std::string readable = tree.folder("granted");
  // Listed as existing but not there: the scanner cannot list it.
  const std::string stillBlocked = tree.path("vanished");

  ModelHarness h;
  storeRoots(h.services, {{readable, true, true}, {stillBlocked, true, true}});
  h.services.existingPaths = {QString::fromStdString(readable), QString::fromStdString(stillBlocked)};
  h.model.loadConfig();
  ScanModelTesting::finish(h.model, makeOutcome({}, {readable, stillBlocked}));
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("2 folders need your permission"));

  h.services.folderAnswers.push_back(QString::fromStdString(readable));
  QSignalSpy finished(&h.model, &ScanModel::scanFinished);
  h.model.runBannerAction();
  QCOMPARE(h.services.folderRequests.back().startingFolder, QString::fromStdString(readable));
  QVERIFY(h.model.isScanning());
  QVERIFY(finished.wait(30000));

  QCOMPARE(h.model.bannerTitle(), QStringLiteral("One folder needs your permission"));
  const QString shown = QString::fromStdString(DisplayPath::abbreviatingHome(stillBlocked));
  QCOMPARE(h.model.bannerMessage(), sandboxMessageStart + shown + sandboxMessageEnd);
}

void ScanModelFinishTests::bannerCommands() {
  ModelHarness h;
  QSignalSpy changed(&h.model, &ScanModel::bannerChanged);
  h.model.dismissBanner(); // nothing on show: nothing changes
  QCOMPARE(changed.count(), 0);
  h.model.runBannerAction();

  ScanModelTesting::finish(h.model, makeOutcome({}));
  QCOMPARE(changed.count(), 1);
  h.model.runBannerAction(); // "No plugins found" has no action
  QVERIFY(h.model.hasBanner());

  // Equal texts, new banner: a new identity.
  const QString id = h.model.bannerId();
  ScanModelTesting::finish(h.model, makeOutcome({}));
  QCOMPARE(changed.count(), 2);
  QVERIFY(h.model.bannerId() != id);

  h.model.dismissBanner();
  QVERIFY(!h.model.hasBanner());
  QCOMPARE(changed.count(), 3);
  QCOMPARE(h.model.bannerId(), QString());
  QCOMPARE(h.model.bannerTitle(), QString());
  QCOMPARE(h.model.bannerKind(), QString());
}

QTEST_MAIN(ScanModelFinishTests)
#include "ScanModelFinishTests.moc"
