/*
 * Checks what ScanModel does when an outcome reaches it: which slice opens, which filters are
 * reset, what the counters say and which banner is raised. Most tests pass a made-up outcome
 * straight to takeOutcome on a harness of fake services, so no scan runs. Others start a scan and
 * wait for outcomeTaken while the event loop runs. The banner's action leads on to the folder
 * panel, and a folder chosen there is bookmarked and starts a new scan, whose outcome may raise
 * the banner again.
 */
#include "Support/ModelFixtures.h"
#include "Platform/Linux/FreedesktopFileManager.h"
#include "Report/DisplayPath.h"
#include "Support/TempTree.h"
#include "UnprivilegedRerun.h"

#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace orvane;
using namespace orvane::testing;

// Needed by the columns of grantAccess_data that hold whole folder lists.
Q_DECLARE_METATYPE(std::vector<orvane::ScanRoot>)

namespace {

// The permission message is cut in two around the folder names, so the tests below spell out only
// the middle part.
const QString sandboxMessageStart =
    QStringLiteral("This copy of Orvane runs in the App Sandbox, so it can only read folders you grant. Grant ");
const QString sandboxMessageEnd = QStringLiteral(" once and it stays granted.");

// Lets a scan that a test started come to its end before the test's model goes.
void waitForScanEnd(ScanModel& model) {
  // Keeps the event loop turning while it polls, so what the scan sends to this thread still
  // arrives. The 30 seconds are an upper limit, not a fixed wait.
  QTRY_VERIFY_WITH_TIMEOUT(!model.scan()->isScanning(), 30000);
}

// The fake services, except that the file system is asked for real, as the app asks it.
struct RealFilesHarness {
  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, and each later one is built from those above it: services from fakes and files,
  // folderAccess from services, and the model from both. Moving one up would hand it objects that
  // do not exist yet.
  FakeDesktopServices fakes;
  FreedesktopFileManager files;
  DesktopServices services{fakes.settings, fakes.permissions, fakes.panels, fakes.clipboard, files};
  FolderAccess folderAccess{services};
  ScanModel model{services, folderAccess};
};

// Expected paths go through the app's own shortening, so the tests hold wherever the temporary
// tree lies, inside the home folder or not.
QString shortened(const std::string& path) { return QString::fromStdString(DisplayPath::abbreviatingHome(path)); }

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
  void foldersBelowTheRootsAreNamedAfterThem_data();
  void foldersBelowTheRootsAreNamedAfterThem();
  void foldersThisUserMayNotReadAreNamed();

  void grantAccess_data();
  void grantAccess();
  void grantingRaisesTheBannerAgainForTheFolderStillBlocked();

  void bannerCommands();

  void aPreviewOutcomeRaisesOnlyAnIdlePermissionBanner_data();
  void aPreviewOutcomeRaisesOnlyAnIdlePermissionBanner();
};

void ScanModelFinishTests::finishChoosesTheSlice_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QString>("expected");

  // A single lost plugin is enough to open on "Lost". Without one, covered plugins open "Native
  // elsewhere", and without those the list opens on "All".
  QTest::newRow("a lost plugin") << QStringList{"Alpha:VST2:intel", "Beta:VST3:universal"} << "Lost";
  QTest::newRow("a lost legacy plugin") << QStringList{"Old:VST2:legacy"} << "Lost";
  // Beta's VST2 is covered by its universal VST3, but Alpha has no other format, and lost wins
  // over covered.
  QTest::newRow("lost and covered") << QStringList{"Alpha:VST2:intel", "Beta:VST2:intel", "Beta:VST3:universal"}
                                    << "Lost";
  QTest::newRow("covered only") << QStringList{"Beta:VST2:intel", "Beta:AU:native"} << "Native elsewhere";
  QTest::newRow("fine only") << QStringList{"Beta:VST3:universal", "Gamma:CLAP:native"} << "All";
  // An unreadable plugin counts as neither lost nor covered, so it does not pull the list to a
  // narrower slice.
  QTest::newRow("unreadable only") << QStringList{"Broken:AAX:unreadable"} << "All";
  QTest::newRow("nothing") << QStringList{} << "All";
}

void ScanModelFinishTests::finishChoosesTheSlice() {
  QFETCH(QStringList, plugins);
  QFETCH(QString, expected);

  ModelHarness h;
  // Filters left over from the last outcome: the format goes, the search text stays.
  h.model.results()->setSliceRawValue(QStringLiteral("Fine"));
  h.model.results()->setFormatRawValue(QStringLiteral("VST3"));
  h.model.results()->setSearchText(QStringLiteral("  be "));
  // Made after the filters are set, so it counts only the change that takeOutcome itself causes.
  QSignalSpy formatChanged(h.model.results(), &Results::formatChanged);

  h.model.takeOutcome(makeOutcome(pluginsFromShorthands(plugins)));

  QCOMPARE(h.model.results()->sliceRawValue(), expected);
  QCOMPARE(h.model.results()->formatRawValue(), QString());
  QCOMPARE(formatChanged.count(), 1);
  // The search text comes back with its spaces, untrimmed.
  QCOMPARE(h.model.results()->searchText(), QStringLiteral("  be "));
}

void ScanModelFinishTests::finishTakesTheOutcomeIn() {
  ModelHarness h;
  QSignalSpy outcomeChanged(h.model.results(), &Results::outcomeChanged);
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QSignalSpy visibleChanged(h.model.results(), &Results::visiblePluginsChanged);

  // Alpha is lost, Beta's VST2 is covered and Beta's VST3 is fine. That gives 2 Intel plugins, 1
  // universal one and 1 + 1 = 2 affected. Of the two folders "/b" is switched off, so the scanned
  // folder count is 1.
  ScanOutcome outcome = makeOutcome(pluginsFromShorthands({"Alpha:VST2:intel", "Beta:VST2:intel", "Beta:VST3:universal"}),
                                    {}, {{"/a", true, true}, {"/b", false, true}});
  outcome.elapsed = 2.44;
  // Passed as a copy, because the plugins are compared with the original below.
  h.model.takeOutcome(outcome);

  QVERIFY(h.model.results()->hasOutcome());
  QCOMPARE(h.model.results()->outcome()->plugins, outcome.plugins);
  QVERIFY(!h.model.scan()->isScanning());
  QVERIFY(!h.model.scan()->hasScanner());
  // One outcome means one signal of each kind. Although the slice and the plugins both change, the
  // visible list is announced once and not for each step.
  QCOMPARE(outcomeChanged.count(), 1);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(visibleChanged.count(), 1);
  QCOMPARE(h.model.results()->totalCount(), 3);
  QCOMPARE(h.model.results()->intelCount(), 2);
  QCOMPARE(h.model.results()->universalCount(), 1);
  QCOMPARE(h.model.results()->lostCount(), 1);
  QCOMPARE(h.model.results()->coveredCount(), 1);
  QCOMPARE(h.model.results()->fineCount(), 1);
  QCOMPARE(h.model.results()->affectedCount(), 2);
  QCOMPARE(h.model.results()->scannedFolderCount(), 1);
  // The property keeps the full 2.44, and only the text is rounded, to "2.4s".
  QCOMPARE(h.model.results()->property("elapsed").toDouble(), 2.44);
  QCOMPARE(h.model.results()->property("elapsedText").toString(), QStringLiteral("2.4s"));
  // Three plugins are held but one is visible, because the list has opened on "Lost".
  QCOMPARE(names(h.model.results()->visiblePlugins()), QStringList{"Alpha"});
}

void ScanModelFinishTests::finishRaisesTheBanner_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QStringList>("unreadable");
  QTest::addColumn<bool>("hasBanner");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("actionTitle");

  // Read when the test runs, since the expected message depends on the home folder of whoever runs
  // it.
  const QString home = qEnvironmentVariable("HOME");
  const QString inHome = home + QStringLiteral("/Plug-Ins");
  const QString shortened = QString::fromStdString(DisplayPath::abbreviatingHome(inHome.toStdString()));

  // This banner has no button, hence the empty action title.
  QTest::newRow("nothing found")
      << QStringList{} << QStringList{} << true << "No plugins found"
      << "None of the folders in the list holds a .vst, .vst3, .component, .clap or .aaxplugin bundle. Add the "
         "folder your plugins live in."
      << "";
  QTest::newRow("plugins and every folder read") << QStringList{"Alpha:VST2:intel"} << QStringList{} << false << ""
                                                 << "" << "";
  // No plugins were found here either, but the blocked folder decides: the permission banner takes
  // the place of "No plugins found".
  QTest::newRow("one folder blocked, nothing found")
      << QStringList{} << QStringList{"/Library/Audio/Plug-Ins"} << true << "One folder needs your permission"
      << sandboxMessageStart + "/Library/Audio/Plug-Ins" + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("one folder blocked beside plugins")
      << QStringList{"Alpha:VST2:intel"} << QStringList{"/x"} << true << "One folder needs your permission"
      << sandboxMessageStart + "/x" + sandboxMessageEnd << "Grant access\u2026";
  // The folders are named in the order given, "/b" before "/a", and not sorted.
  QTest::newRow("two folders blocked")
      << QStringList{} << QStringList{"/b", "/a"} << true << "2 folders need your permission"
      << sandboxMessageStart + "/b, /a" + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("a folder in the home folder is shortened")
      << QStringList{} << QStringList{inHome} << true << "One folder needs your permission"
      << sandboxMessageStart + shortened + sandboxMessageEnd << "Grant access\u2026";
  QTest::newRow("five folders are all named")
      << QStringList{} << QStringList{"/1", "/2", "/3", "/4", "/5"} << true << "5 folders need your permission"
      << sandboxMessageStart + "/1, /2, /3, /4, /5" + sandboxMessageEnd << "Grant access\u2026";
  // Five names are the limit: 6 - 5 leaves "and 1 more".
  QTest::newRow("of six, five are named and one counted")
      << QStringList{} << QStringList{"/1", "/2", "/3", "/4", "/5", "/6"} << true << "6 folders need your permission"
      << sandboxMessageStart + "/1, /2, /3, /4, /5 and 1 more" + sandboxMessageEnd << "Grant access\u2026";
  // 1002 - 5 = 997 are counted. The title says "1002" without a comma, and equal paths are not
  // merged.
  QTest::newRow("a thousand and two folders, no digit grouping")
      << QStringList{} << QStringList(1002, QStringLiteral("/x")) << true << "1002 folders need your permission"
      << sandboxMessageStart + QStringList(5, QStringLiteral("/x")).join(", ") + " and 997 more" + sandboxMessageEnd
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
  h.model.takeOutcome(makeOutcome(pluginsFromShorthands(plugins), blocked));

  QCOMPARE(h.model.banner()->isShown(), hasBanner);
  // Without a banner there are no texts to compare, and the row's remaining columns are unused.
  if (!hasBanner) return;
  QCOMPARE(h.model.banner()->kind(), std::optional(Banner::Kind::warning));
  QCOMPARE(h.model.banner()->title(), title);
  QCOMPARE(h.model.banner()->message(), message);
  QCOMPARE(h.model.banner()->actionTitle(), actionTitle);
  QCOMPARE(h.model.banner()->hasAction(), !actionTitle.isEmpty());
  // Text that is not a UUID parses to a null one, so this asks for a well-formed id.
  QVERIFY(!QUuid::fromString(h.model.banner()->id()).isNull());
}

// The first outcome raises "No plugins found". The second has plugins and no blocked folder, so it
// raises nothing, and taking it in does not clear what is already on show. It is the start of a
// scan that clears the banner, as grantAccess checks.
void ScanModelFinishTests::noBannerLeavesTheOneOnShow() {
  ModelHarness h;
  h.model.takeOutcome(makeOutcome({}));
  const QString id = h.model.banner()->id();
  h.model.takeOutcome(makeOutcome(pluginsFromShorthands({"Alpha:VST2:intel"})));
  QCOMPARE(h.model.banner()->id(), id);
}

void ScanModelFinishTests::permissionBannerAsksForTheFirstFolderOnly() {
  ModelHarness h;
  h.model.takeOutcome(makeOutcome({}, {"/first", "/second"}));
  const QString id = h.model.banner()->id();

  // No answer is queued in folderAnswers, which the fake panel treats as a cancel.
  h.model.banner()->runAction(); // the panel is cancelled

  // Two folders are blocked, yet one click opens one panel, for the first of them.
  QCOMPARE(h.services.panels.folderRequests.size(), 1);
  const FolderPanelRequest& request = h.services.panels.folderRequests.front();
  QCOMPARE(request.startingFolder, QStringLiteral("/first"));
  QCOMPARE(request.prompt, QStringLiteral("Grant Access"));
  QCOMPARE(request.message,
           QStringLiteral("Orvane needs your permission to read /first. Choose the folder to allow it."));
  // Cancelled: nothing else happens, the banner stays.
  QVERIFY(!h.model.scan()->isScanning());
  QCOMPARE(h.model.banner()->id(), id);
}

void ScanModelFinishTests::foldersBelowTheRootsAreNamedAfterThem_data() {
  QTest::addColumn<QStringList>("unreadableRoots");
  QTest::addColumn<QStringList>("unreadableBelow"); // each "root|path"
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("named");
  QTest::addColumn<QString>("grantAsked");

  // With no blocked root, the panel asks for the folder below it, not for its root "/r".
  QTest::newRow("one folder below a root")
      << QStringList{} << QStringList{"/r|/r/Users/ann/Library"} << "One folder needs your permission"
      << "/r/Users/ann/Library" << "/r/Users/ann/Library";
  // The subfolders keep the order in which they were recorded, "/r/z" before "/r/a", and the panel
  // asks for the first name in the joined list.
  QTest::newRow("roots first, then those below in walk order")
      << QStringList{"/b"} << QStringList{"/r|/r/z", "/r|/r/a"} << "3 folders need your permission"
      << "/b, /r/z, /r/a" << "/b";
  // One root and seven subfolders make 8. The root takes one of the five names, which leaves four
  // for the subfolders and 8 - 5 = 3 to be counted.
  QTest::newRow("many below: the first five named, the rest counted")
      << QStringList{"/b"}
      << QStringList{"/r|/r/1", "/r|/r/2", "/r|/r/3", "/r|/r/4", "/r|/r/5", "/r|/r/6", "/s|/s/7"}
      << "8 folders need your permission" << "/b, /r/1, /r/2, /r/3, /r/4 and 3 more" << "/b";
}

void ScanModelFinishTests::foldersBelowTheRootsAreNamedAfterThem() {
  QFETCH(QStringList, unreadableRoots);
  QFETCH(QStringList, unreadableBelow);
  QFETCH(QString, title);
  QFETCH(QString, named);
  QFETCH(QString, grantAsked);

  ModelHarness h;
  ScanOutcome outcome = makeOutcome({});
  for (const QString& path : unreadableRoots) outcome.unreadableRoots.push_back(path.toStdString());
  for (const QString& entry : unreadableBelow) {
    // "/r|/r/z" splits into the root "/r" and the path "/r/z", so a path in the table must not
    // contain a bar itself.
    const QStringList parts = entry.split('|');
    outcome.unreadableSubfolders.push_back({.path = parts[1].toStdString(), .root = parts[0].toStdString(), .errorCode = EACCES});
  }
  h.model.takeOutcome(outcome);

  QCOMPARE(h.model.banner()->kind(), std::optional(Banner::Kind::warning));
  QCOMPARE(h.model.banner()->title(), title);
  QCOMPARE(h.model.banner()->message(), sandboxMessageStart + named + sandboxMessageEnd);
  QCOMPARE(h.model.banner()->actionTitle(), QStringLiteral("Grant access\u2026"));
  h.model.banner()->runAction();
  QCOMPARE(h.services.panels.folderRequests.size(), 1);
  QCOMPARE(h.services.panels.folderRequests.front().startingFolder, grantAsked);
}

void ScanModelFinishTests::foldersThisUserMayNotReadAreNamed() {
  // Permission bits do not stop the root user, who could read the locked folders all the same, so
  // the test must run as an ordinary user.
  ORVANE_RUN_UNPRIVILEGED();
  TempTree tree;
  // One real bundle in the readable folder shows that the scan still delivers what it can reach:
  // the total below is 1.
  tree.bundle("readable/VST3/New.vst3", "New", "New", BundleKit::thinHeader(BundleKit::sliceArm64));
  const std::string readable = tree.path("readable");
  const std::string locked = tree.folder("locked");
  const std::string hidden = tree.folder("unsearchable/Plug-Ins");
  // Both modes are changed only after the folders exist, since nothing could be created inside
  // them afterwards.
  QCOMPARE(::chmod(locked.c_str(), 0), 0);
  // 0600 takes away the search permission of the parent, so the folder inside cannot even be
  // looked up, while the locked folder above can be seen but not listed.
  QCOMPARE(::chmod(tree.path("unsearchable").c_str(), 0600), 0);

  RealFilesHarness h;
  storeRoots(h.fakes, {{readable, true, true}, {locked, true, true}, {hidden, true, true}});
  // Opening the window loads the stored folders and starts the scan. The outcome arrives through
  // the event loop, so the spy made a few lines below still catches it.
  h.model.openWindow();
  // A folder that cannot be looked into may be there: it is scanned, and so said to be unread.
  QCOMPARE(h.model.folders()->enabledRootCount(), 3);
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  QVERIFY(finished.wait(30000));

  QCOMPARE(h.model.results()->totalCount(), 1);
  QCOMPARE(h.model.banner()->title(), QStringLiteral("2 folders need your permission"));
  QCOMPARE(h.model.banner()->message(), sandboxMessageStart + shortened(locked) + ", " + shortened(hidden) + sandboxMessageEnd);
  // The rows follow the stored order: 0 is the readable folder, 1 the locked one and 2 the one
  // under the unsearchable parent.
  const QList<QVariantMap> rows = folderRows(*h.model.folders());
  QCOMPARE(rows[0].value("statusText").toString(), QString());
  for (const int blocked : {1, 2}) {
    QCOMPARE(rows[blocked].value("statusText").toString(), QStringLiteral("Needs your permission"));
    QCOMPARE(rows[blocked].value("showsGrant").toBool(), true);
  }
}

void ScanModelFinishTests::grantAccess_data() {
  QTest::addColumn<std::vector<ScanRoot>>("initial");
  QTest::addColumn<QVariant>("answer"); // invalid: cancelled
  QTest::addColumn<std::vector<ScanRoot>>("expected");
  QTest::addColumn<bool>("isScanStarted");

  // Both folders are marked as not existing and the second is also switched off, so a row can tell
  // whether granting changes either flag.
  const std::vector<ScanRoot> list{{"/missing/a", true, false}, {"/missing/off", false, false}};
  QTest::newRow("cancelled") << list << QVariant() << list << false;
  QTest::newRow("the folder asked for, already listed") << list << QVariant(QStringLiteral("/missing/a")) << list
                                                        << true;
  // Access and the switch are separate: the folder stays off in the list, yet a scan starts.
  QTest::newRow("a listed folder switched off stays off")
      << list << QVariant(QStringLiteral("/missing/off")) << list << true;
  // The chosen folder goes to the end of the list, enabled and marked as existing, and does not
  // replace the one that was asked for.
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
  // Stored before loadConfig, which reads the folders from the settings.
  storeRoots(h.services, initial);
  h.model.folders()->loadConfig();
  h.model.takeOutcome(makeOutcome({}, {"/missing/a"}));
  const QString id = h.model.banner()->id();
  // Forgets the writes made during setup, so the check below sees only what grantAccess writes.
  h.services.settings.writtenKeys.clear();
  if (answer.isValid()) h.services.panels.folderAnswers.push_back(answer.toString());
  QSignalSpy scanning(h.model.scan(), &ScanCycle::isScanningChanged);

  h.model.grantAccess(QStringLiteral("/missing/a"));

  QCOMPARE(h.model.folders()->roots(), expected);
  // The list is written only when it changed, which in this table is the last row alone.
  QCOMPARE(h.services.settings.writtenKeys.contains(QStringLiteral("scanRoots")), expected != initial);
  QCOMPARE(h.model.scan()->isScanning(), isScanStarted);
  // The event loop has not run since the scan started, so the one change counted is the switch to
  // scanning and not yet its end.
  QCOMPARE(scanning.count(), isScanStarted ? 1 : 0);
  if (!isScanStarted) {
    QCOMPARE(h.model.banner()->id(), id);
    return;
  }
  QVERIFY(!h.model.banner()->isShown()); // a new scan clears it
  // The bookmark is kept under the folder chosen in the panel, which need not be the one asked
  // for: in the third row it is "/missing/off".
  const BookmarkMap bookmarks = h.services.settings.bookmarkMap(QStringLiteral("folderBookmarks")).value_or(BookmarkMap{});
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
  // Tells the fake file system that both folders are there, so loadConfig keeps both as existing
  // and the new scan tries both.
  h.services.files.existingPaths = {QString::fromStdString(readable), QString::fromStdString(stillBlocked)};
  h.model.folders()->loadConfig();
  h.model.takeOutcome(makeOutcome({}, {readable, stillBlocked}));
  QCOMPARE(h.model.banner()->title(), QStringLiteral("2 folders need your permission"));

  // Queued before runAction, which opens the panel and needs the answer at once. The spy is also
  // made only now, so the outcome taken above does not count as the scan's.
  h.services.panels.folderAnswers.push_back(QString::fromStdString(readable));
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);
  h.model.banner()->runAction();
  QCOMPARE(h.services.panels.folderRequests.back().startingFolder, QString::fromStdString(readable));
  QVERIFY(h.model.scan()->isScanning());
  QVERIFY(finished.wait(30000));

  // The granted folder can be read and is empty, so only the vanished one is left. No plugins turn
  // up, but the permission banner again comes before "No plugins found".
  QCOMPARE(h.model.banner()->title(), QStringLiteral("One folder needs your permission"));
  const QString shown = QString::fromStdString(DisplayPath::abbreviatingHome(stillBlocked));
  QCOMPARE(h.model.banner()->message(), sandboxMessageStart + shown + sandboxMessageEnd);
}

// The spy's count runs on through the whole test: 0 with nothing on show, 1 and 2 for the two
// outcomes, and 3 for the dismissal.
void ScanModelFinishTests::bannerCommands() {
  ModelHarness h;
  QSignalSpy changed(h.model.banner(), &CurrentBanner::changed);
  h.model.banner()->dismiss(); // nothing on show: nothing changes
  QCOMPARE(changed.count(), 0);
  // With no banner there is no action to run, and the call must simply do nothing.
  h.model.banner()->runAction();

  h.model.takeOutcome(makeOutcome({}));
  QCOMPARE(changed.count(), 1);
  h.model.banner()->runAction(); // "No plugins found" has no action
  QVERIFY(h.model.banner()->isShown());

  // Equal texts, new banner: a new identity.
  const QString id = h.model.banner()->id();
  // The title and message are the same as before, so only the id tells a view that this is a new
  // banner.
  h.model.takeOutcome(makeOutcome({}));
  QCOMPARE(changed.count(), 2);
  QVERIFY(h.model.banner()->id() != id);

  h.model.banner()->dismiss();
  QVERIFY(!h.model.banner()->isShown());
  QCOMPARE(changed.count(), 3);
  // After a dismissal the texts are empty and the kind holds no value, so nothing of the last
  // banner lingers.
  QCOMPARE(h.model.banner()->id(), QString());
  QCOMPARE(h.model.banner()->title(), QString());
  QCOMPARE(h.model.banner()->kind(), std::optional<Banner::Kind>());
}

void ScanModelFinishTests::aPreviewOutcomeRaisesOnlyAnIdlePermissionBanner_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QStringList>("unreadable");
  QTest::addColumn<QString>("title"); // "": no banner

  // The same outcome from a scan raises "No plugins found"; from a preview it raises nothing.
  QTest::newRow("nothing found: no banner") << QStringList{} << QStringList{} << "";
  QTest::newRow("plugins: no banner") << QStringList{"Alpha:VST2:intel"} << QStringList{} << "";
  QTest::newRow("a folder blocked") << QStringList{} << QStringList{"/Library/Audio/Plug-Ins"}
                                    << "One folder needs your permission";
}

void ScanModelFinishTests::aPreviewOutcomeRaisesOnlyAnIdlePermissionBanner() {
  QFETCH(QStringList, plugins);
  QFETCH(QStringList, unreadable);
  QFETCH(QString, title);

  ModelHarness h;
  std::vector<std::string> blocked;
  for (const QString& path : unreadable) blocked.push_back(path.toStdString());
  // The source is the only difference from the call in finishRaisesTheBanner, so the differing
  // banner behaviour below comes from it.
  h.model.takeOutcome(makeOutcome(pluginsFromShorthands(plugins), blocked), ScanModel::OutcomeSource::preview);

  // Shown the way a scan's outcome is, on the slice it opens on.
  QVERIFY(h.model.results()->hasOutcome());
  QCOMPARE(h.model.pane(), ScanModel::Pane::Results);
  // Alpha has no other format and is lost, so the row with a plugin opens on "Lost", and the rows
  // without plugins open on "All".
  QCOMPARE(h.model.results()->sliceRawValue(), plugins.isEmpty() ? QStringLiteral("All") : QStringLiteral("Lost"));
  // A missing banner has an empty title, so this one comparison covers the rows with and without a
  // banner.
  QCOMPARE(h.model.banner()->title(), title);
  if (title.isEmpty()) return;
  QCOMPARE(h.model.banner()->actionTitle(), QStringLiteral("Grant access\u2026"));
  // The picture's button does nothing: no panel, no scan.
  h.model.banner()->runAction();
  // After a scan's outcome the same button would have opened the folder panel, as
  // permissionBannerAsksForTheFirstFolderOnly shows.
  QVERIFY(h.services.panels.folderRequests.isEmpty());
  QVERIFY(!h.model.scan()->isScanning());
}

QTEST_MAIN(ScanModelFinishTests)
#include "ScanModelFinishTests.moc"
