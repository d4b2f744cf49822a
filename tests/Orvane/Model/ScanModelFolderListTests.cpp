/*
 * Runs the folder list of a model built on fake services through loading, saving, adding, removing
 * and toggling, and then through what a scan outcome says about its rows. Where a stored list
 * matters, it and the paths the fake file system reports are seeded before loadConfig(), because
 * existence is looked up during that call. Results are read from the roots in memory, the keys and
 * bytes written to the fake settings, and the model's signals. The _data() functions supply rows
 * to the test function of the same name, which builds a fresh harness for each row.
 */
#include "Support/ModelFixtures.h"
#include "Records/RecordsJson.h"
#include "Report/DisplayPath.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testing;

// Qt needs the vector registered as a metatype before it can be a table column or be fetched by
// QFETCH. The macro has to stand outside the namespaces and ahead of the first addColumn that uses
// the type.
Q_DECLARE_METATYPE(std::vector<orvane::ScanRoot>)

namespace {

// Several tests check that this key was not written. Such a check would pass for a misspelt key
// too, so the tests that expect exactly one write under it are what keep the spelling honest.
const QString rootsKey = QStringLiteral("scanRoots");

// Gives a QByteArray, so that the QVariant built from it holds bytes and not a string. The loader
// tells the two apart, as the last row of loadConfig_data() shows.
QByteArray json(const char* text) { return QByteArray(text); }

} // namespace

class ScanModelFolderListTests : public QObject {
  Q_OBJECT

private slots:
  void startsWithTheDefaultsAndReadsNothing();

  void loadConfig_data();
  void loadConfig();
  void loadConfigReopensStoredPermissions();
  void loadConfigIsNotSavedBack();

  void saveConfigWritesCompactJson();

  void addRoot_data();
  void addRoot();
  void addRootShowsTheFolderPanel();

  void removeRoot_data();
  void removeRoot();

  void toggleRoot_data();
  void toggleRoot();

  void enabledRootCountNeedsEnabledAndExisting();
  void rootsForQml();
  void statusFollowsWhatTheOutcomeCouldNotRead_data();
  void statusFollowsWhatTheOutcomeCouldNotRead();
};

// A new model already holds the default folders and its start filters before loadConfig() is
// called, and building it must not write any setting. An empty raw format stands for no format
// filter.
void ScanModelFolderListTests::startsWithTheDefaultsAndReadsNothing() {
  ModelHarness h;
  QCOMPARE(h.model.folders()->roots(), ScanRoot::defaults());
  QVERIFY(h.services.settings.writtenKeys.isEmpty());
  QVERIFY(!h.model.results()->hasOutcome());
  QVERIFY(!h.model.scan()->isScanning());
  QCOMPARE(h.model.results()->sliceRawValue(), QStringLiteral("Lost"));
  QCOMPARE(h.model.results()->formatRawValue(), QString());
  QCOMPARE(h.model.results()->searchText(), QString());
  QVERIFY(!h.model.banner()->isShown());
  QCOMPARE(h.model.scan()->progress(), ScanProgress{});
}

void ScanModelFolderListTests::loadConfig_data() {
  QTest::addColumn<QVariant>("stored");           // invalid: nothing stored
  QTest::addColumn<QStringList>("existingPaths"); // what the file system has
  // When this is false the test returns early, so expected and enabledCount are fillers in those
  // rows.
  QTest::addColumn<bool>("isReplaced");           // false: the defaults stay
  QTest::addColumn<std::vector<ScanRoot>>("expected");
  QTest::addColumn<int>("enabledCount");

  QTest::newRow("nothing stored") << QVariant() << QStringList() << false << std::vector<ScanRoot>{} << 0;
  // Differs from the row before on purpose: an absent value keeps the defaults, while a stored
  // empty list is a valid list and replaces them with nothing.
  QTest::newRow("an empty array") << QVariant(json("[]")) << QStringList() << true << std::vector<ScanRoot>{} << 0;
  // Both stored exists values are the reverse of the truth. Only /a is on the fake disk, so /a
  // turns from false to true and /b from true to false, which leaves one folder that is enabled
  // and existing.
  QTest::newRow("existence is asked anew, the stored value ignored")
      << QVariant(json(R"([{"path":"/a","isEnabled":true,"exists":false},)"
                       R"({"path":"/b","isEnabled":true,"exists":true}])"))
      << QStringList{"/a"} << true << std::vector<ScanRoot>{{"/a", true, true}, {"/b", true, false}} << 1;
  // Each folder fails one half of the count: /gone is enabled but missing, /off exists but is
  // disabled, so the count is 0.
  QTest::newRow("a missing folder stays, keeps isEnabled, does not count")
      << QVariant(json(R"([{"path":"/gone","isEnabled":true,"exists":true},)"
                       R"({"path":"/off","isEnabled":false,"exists":true}])"))
      << QStringList{"/off"} << true << std::vector<ScanRoot>{{"/gone", true, false}, {"/off", false, true}} << 0;
  QTest::newRow("duplicate paths are kept in order")
      << QVariant(json(R"([{"path":"/a","isEnabled":true,"exists":true},)"
                       R"({"path":"/a","isEnabled":false,"exists":true}])"))
      << QStringList{"/a"} << true << std::vector<ScanRoot>{{"/a", true, true}, {"/a", false, true}} << 1;
  QTest::newRow("bytes that are not JSON") << QVariant(json("[{\"path\":")) << QStringList() << false
                                           << std::vector<ScanRoot>{} << 0;
  QTest::newRow("an object, not an array")
      << QVariant(json(R"({"path":"/a","isEnabled":true,"exists":true})")) << QStringList() << false
      << std::vector<ScanRoot>{} << 0;
  // Although exists is looked up again on load, an entry that lacks it is malformed, and a
  // malformed entry rejects the stored list as a whole.
  QTest::newRow("an entry without exists")
      << QVariant(json(R"([{"path":"/a","isEnabled":true}])")) << QStringList() << false << std::vector<ScanRoot>{}
      << 0;
  // The number 1 is not converted to true; a wrong JSON type is treated like broken JSON.
  QTest::newRow("an entry with a number for isEnabled")
      << QVariant(json(R"([{"path":"/a","isEnabled":1,"exists":true}])")) << QStringList() << false
      << std::vector<ScanRoot>{} << 0;
  // The same two characters are accepted as bytes in the second row, so here it is the QVariant's
  // type alone that makes the load refuse.
  QTest::newRow("a value that is not bytes") << QVariant(QStringLiteral("[]")) << QStringList() << false
                                             << std::vector<ScanRoot>{} << 0;
}

void ScanModelFolderListTests::loadConfig() {
  QFETCH(QVariant, stored);
  QFETCH(QStringList, existingPaths);
  QFETCH(bool, isReplaced);
  QFETCH(std::vector<ScanRoot>, expected);
  QFETCH(int, enabledCount);

  ModelHarness h;
  // An invalid variant is not inserted, so the key is truly absent and not present with an empty
  // value.
  if (stored.isValid()) h.services.settings.defaults.insert(rootsKey, stored);
  for (const QString& path : existingPaths) h.services.files.existingPaths.insert(path);
  // A copy taken before the load; the refused rows must still equal it afterwards.
  const std::vector<ScanRoot> before = h.model.folders()->roots();
  // The tester follows the model's signals and fails the test when they break the item model
  // contract, so it has to be attached before the change. The same holds for the testers further
  // down.
  QAbstractItemModelTester tester(h.model.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy changed(h.model.folders(), &FolderList::modelReset);

  h.model.folders()->loadConfig();

  // A refused load must be invisible: same roots, no reset, and the stored value left as it was
  // instead of being overwritten by the defaults. With nothing stored, value() returns an invalid
  // variant, which equals the fetched one.
  if (!isReplaced) {
    QCOMPARE(h.model.folders()->roots(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(h.services.settings.defaults.value(rootsKey), stored);
    return;
  }
  QCOMPARE(h.model.folders()->roots(), expected);
  QCOMPARE(h.model.folders()->enabledRootCount(), enabledCount);
  // A load replaces the rows in one reset, and a load that yields the list already held must not
  // reset the model at all.
  QCOMPARE(changed.count(), before == expected ? 0 : 1);
}

// No folder list is stored here, just a bookmark, so access to remembered folders has to be
// reopened even when the list itself stays at the defaults.
void ScanModelFolderListTests::loadConfigReopensStoredPermissions() {
  ModelHarness h;
  h.services.settings.defaults.insert(QStringLiteral("folderBookmarks"),
                             storedForm(BookmarkMap{{QStringLiteral("/granted"), QByteArray("/granted")}}));
  h.model.folders()->loadConfig();
  QCOMPARE(h.services.permissions.startedAccess, QStringList{QStringLiteral("/granted")});
  QVERIFY(h.folderAccess.openFolders().contains(QStringLiteral("/granted")));
}

// The written keys are not cleared after seeding, so neither storeRoots() nor loadConfig() may
// record a write of the list. toggleRoot() in this file relies on that as well.
void ScanModelFolderListTests::loadConfigIsNotSavedBack() {
  ModelHarness h;
  storeRoots(h.services, {{"/a", true, true}});
  h.model.folders()->loadConfig();
  QVERIFY(!h.services.settings.writtenKeys.contains(rootsKey));
  // The next change saves as usual.
  h.model.folders()->toggleRoot(QStringLiteral("/a"));
  QCOMPARE(h.services.settings.writtenKeys.count(rootsKey), 1);
}

// The bytes are compared whole: keys in alphabetical order, no white space between tokens, slashes
// not escaped and the space inside the path kept. The exists values are those found by the load,
// where /c alone is on the fake disk.
void ScanModelFolderListTests::saveConfigWritesCompactJson() {
  ModelHarness h;
  storeRoots(h.services, {{"/a b", true, false}, {"/c", false, true}});
  h.services.files.existingPaths.insert(QStringLiteral("/c"));
  h.model.folders()->loadConfig();
  h.model.folders()->saveConfig();
  // If nothing was saved, value_or() supplies empty bytes and the comparison fails cleanly, where
  // reading an empty optional would be undefined.
  QCOMPARE(h.services.settings.data(rootsKey).value_or(QByteArray()),
           QByteArray(R"([{"exists":false,"isEnabled":true,"path":"/a b"},)"
                      R"({"exists":true,"isEnabled":false,"path":"/c"}])"));
}

void ScanModelFolderListTests::addRoot_data() {
  QTest::addColumn<std::vector<ScanRoot>>("initial");
  QTest::addColumn<QVariant>("answer"); // invalid: the panel is cancelled
  QTest::addColumn<std::vector<ScanRoot>>("expected");
  QTest::addColumn<bool>("isSaved");
  QTest::addColumn<bool>("isRemembered");

  // The second folder is both disabled and missing, so the row that picks /b again can show that
  // neither flag is touched by picking it.
  const std::vector<ScanRoot> two{{"/a", true, true}, {"/b", false, false}};
  QTest::newRow("cancelled") << two << QVariant() << two << false << false;
  QTest::newRow("an empty answer counts as cancelled") << two << QVariant(QString()) << two << false << false;
  // The test never puts /new among the existing paths, yet the new entry is expected with exists
  // set: a folder chosen in the panel is taken as existing.
  QTest::newRow("a new folder goes to the end, enabled and existing")
      << two << QVariant(QStringLiteral("/new")) << std::vector<ScanRoot>{two[0], two[1], {"/new", true, true}}
      << true << true;
  // The two flags part here. The list did not change, so it is not saved, but the panel's answer
  // still renews the remembered permission.
  QTest::newRow("a folder already listed is not added again but remembered")
      << two << QVariant(QStringLiteral("/b")) << two << false << true;
  QTest::newRow("into an empty list") << std::vector<ScanRoot>{} << QVariant(QStringLiteral("/new"))
                                      << std::vector<ScanRoot>{{"/new", true, true}} << true << true;
}

void ScanModelFolderListTests::addRoot() {
  QFETCH(std::vector<ScanRoot>, initial);
  QFETCH(QVariant, answer);
  QFETCH(std::vector<ScanRoot>, expected);
  QFETCH(bool, isSaved);
  QFETCH(bool, isRemembered);

  ModelHarness h;
  storeRoots(h.services, initial);
  // Only folders marked as existing go on the fake disk, so that the load arrives at exactly the
  // initial list and expected can be written in the same terms.
  for (const ScanRoot& root : initial) {
    if (root.exists) h.services.files.existingPaths.insert(QString::fromStdString(root.path));
  }
  h.model.folders()->loadConfig();
  // From here on the written keys belong to addRoot() alone.
  h.services.settings.writtenKeys.clear();
  // With no answer queued, the fake panel behaves as if it had been cancelled.
  if (answer.isValid()) h.services.panels.folderAnswers.push_back(answer.toString());
  QAbstractItemModelTester tester(h.model.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);

  h.model.folders()->addRoot();

  QCOMPARE(h.model.folders()->roots(), expected);
  QCOMPARE(h.services.settings.writtenKeys.contains(rootsKey), isSaved);
  if (isSaved) QCOMPARE(storedRoots(h.services).value_or(std::vector<ScanRoot>{}), expected);
  const BookmarkMap bookmarks = h.services.settings.bookmarkMap(QStringLiteral("folderBookmarks")).value_or(BookmarkMap{});
  QCOMPARE(bookmarks.contains(answer.toString()), isRemembered);
  // Adding a folder edits the list and nothing more: no scan starts and no banner appears, whether
  // the panel was answered or cancelled.
  QVERIFY(!h.model.scan()->isScanning());
  QVERIFY(!h.model.banner()->isShown());
}

void ScanModelFolderListTests::addRootShowsTheFolderPanel() {
  ModelHarness h;
  h.model.folders()->addRoot();
  // QCOMPARE leaves the function on failure, so front() below is not reached with an empty list.
  // The request is recorded even though no answer is queued.
  QCOMPARE(h.services.panels.folderRequests.size(), 1);
  const FolderPanelRequest& request = h.services.panels.folderRequests.front();
  QCOMPARE(request.prompt, QStringLiteral("Choose"));
  QCOMPARE(request.message, QStringLiteral("Add a folder that holds plugins"));
  QCOMPARE(request.startingFolder, QStringLiteral("/Library/Audio/Plug-Ins"));
}

void ScanModelFolderListTests::removeRoot_data() {
  QTest::addColumn<std::vector<ScanRoot>>("initial");
  QTest::addColumn<QString>("path");
  QTest::addColumn<std::vector<ScanRoot>>("expected");

  QTest::newRow("the one match goes, the order of the rest stays")
      << std::vector<ScanRoot>{{"/a", true, true}, {"/b", true, true}, {"/c", false, true}} << QStringLiteral("/b")
      << std::vector<ScanRoot>{{"/a", true, true}, {"/c", false, true}};
  // The copies differ in isEnabled and still both go, since the path alone decides. toggleRoot()
  // treats duplicates differently and changes just the first.
  QTest::newRow("both copies of a duplicate go")
      << std::vector<ScanRoot>{{"/a", true, true}, {"/b", true, true}, {"/a", false, true}} << QStringLiteral("/a")
      << std::vector<ScanRoot>{{"/b", true, true}};
  QTest::newRow("a path not in the list changes nothing")
      << std::vector<ScanRoot>{{"/a", true, true}} << QStringLiteral("/zzz")
      << std::vector<ScanRoot>{{"/a", true, true}};
  // Paths are not normalized before the comparison, so a trailing slash makes a different path.
  QTest::newRow("matching is exact") << std::vector<ScanRoot>{{"/a", true, true}} << QStringLiteral("/a/")
                                     << std::vector<ScanRoot>{{"/a", true, true}};
}

void ScanModelFolderListTests::removeRoot() {
  QFETCH(std::vector<ScanRoot>, initial);
  QFETCH(QString, path);
  QFETCH(std::vector<ScanRoot>, expected);

  ModelHarness h;
  storeRoots(h.services, initial);
  h.services.files.existingPaths = {"/a", "/b", "/c"};
  // The path gets a bookmark in every row, even where it is not in the list. Forgetting the
  // permission therefore cannot depend on a row having been removed. The /keep entry shows that
  // other permissions survive.
  h.services.settings.defaults.insert(QStringLiteral("folderBookmarks"),
                             storedForm(BookmarkMap{{path, path.toUtf8()}, {"/keep", "/keep"}}));
  h.model.folders()->loadConfig(); // opens both bookmarks
  h.services.settings.writtenKeys.clear();
  QAbstractItemModelTester tester(h.model.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);

  h.model.folders()->removeRoot(path);

  QCOMPARE(h.model.folders()->roots(), expected);
  // Saved even when nothing was removed.
  QCOMPARE(h.services.settings.writtenKeys.count(rootsKey), 1);
  QCOMPARE(storedRoots(h.services).value_or(std::vector<ScanRoot>{}), expected);
  // And forgotten: access stopped, bookmark gone.
  QCOMPARE(h.services.permissions.stoppedAccess, QStringList{path});
  // The list of stopped paths holds the path once, also in the row where two copies were removed.
  const BookmarkMap bookmarks = h.services.settings.bookmarkMap(QStringLiteral("folderBookmarks")).value_or(BookmarkMap{});
  QVERIFY(!bookmarks.contains(path));
  QVERIFY(bookmarks.contains(QStringLiteral("/keep")));
}

void ScanModelFolderListTests::toggleRoot_data() {
  QTest::addColumn<std::vector<ScanRoot>>("initial");
  QTest::addColumn<QString>("path");
  QTest::addColumn<std::vector<ScanRoot>>("expected");
  QTest::addColumn<bool>("isSaved");

  QTest::newRow("switches a folder off") << std::vector<ScanRoot>{{"/a", true, true}} << QStringLiteral("/a")
                                         << std::vector<ScanRoot>{{"/a", false, true}} << true;
  QTest::newRow("switches a folder on") << std::vector<ScanRoot>{{"/a", false, true}} << QStringLiteral("/a")
                                        << std::vector<ScanRoot>{{"/a", true, true}} << true;
  QTest::newRow("only the first of a duplicate flips")
      << std::vector<ScanRoot>{{"/a", true, true}, {"/a", true, true}} << QStringLiteral("/a")
      << std::vector<ScanRoot>{{"/a", false, true}, {"/a", true, true}} << true;
  // The stored entry says the folder exists, the load finds it missing, and the toggle then
  // changes isEnabled alone: true, true becomes true, false and ends as false, false.
  QTest::newRow("a missing folder flips and stays missing")
      << std::vector<ScanRoot>{{"/gone", true, true}} << QStringLiteral("/gone")
      << std::vector<ScanRoot>{{"/gone", false, false}} << true;
  // Unlike removeRoot(), which saves even without a match, a toggle without a match writes
  // nothing.
  QTest::newRow("a path not in the list changes and saves nothing")
      << std::vector<ScanRoot>{{"/a", true, true}} << QStringLiteral("/b") << std::vector<ScanRoot>{{"/a", true, true}}
      << false;
}

void ScanModelFolderListTests::toggleRoot() {
  QFETCH(std::vector<ScanRoot>, initial);
  QFETCH(QString, path);
  QFETCH(std::vector<ScanRoot>, expected);
  QFETCH(bool, isSaved);

  ModelHarness h;
  storeRoots(h.services, initial);
  h.services.files.existingPaths = {"/a", "/b"};
  h.model.folders()->loadConfig();
  QAbstractItemModelTester tester(h.model.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  // Attached after the load, so that just the toggle is counted. A flip is announced as changed
  // data, which lets a view keep its rows, and not as a reset.
  QSignalSpy changed(h.model.folders(), &FolderList::dataChanged);

  h.model.folders()->toggleRoot(path);

  QCOMPARE(h.model.folders()->roots(), expected);
  QCOMPARE(h.services.settings.writtenKeys.contains(rootsKey), isSaved);
  QCOMPARE(changed.count(), isSaved ? 1 : 0);
  if (isSaved) QCOMPARE(storedRoots(h.services).value_or(std::vector<ScanRoot>{}), expected);
}

void ScanModelFolderListTests::enabledRootCountNeedsEnabledAndExisting() {
  ModelHarness h;
  // /on counts, /off is disabled and /gone is missing. /on2 counts although it was stored as
  // missing, because the load finds it. That makes 2, and switching /on off leaves 1.
  storeRoots(h.services, {{"/on", true, true}, {"/off", false, true}, {"/gone", true, true}, {"/on2", true, false}});
  h.services.files.existingPaths = {"/on", "/off", "/on2"};
  h.model.folders()->loadConfig();
  QCOMPARE(h.model.folders()->enabledRootCount(), 2);
  // Reads through the meta-object by name, as QML does, so a renamed property would give 0 here.
  QCOMPARE(h.model.folders()->property("enabledRootCount").toInt(), 2);
  h.model.folders()->toggleRoot(QStringLiteral("/on"));
  QCOMPARE(h.model.folders()->enabledRootCount(), 1);
}

void ScanModelFolderListTests::rootsForQml() {
  ModelHarness h;
  // The first folder is placed under the real home folder to make its display path one that can be
  // abbreviated. The expected text comes from DisplayPath itself, so the test checks that the role
  // uses it, not how the abbreviation looks.
  const std::string home = qEnvironmentVariable("HOME").toStdString();
  const std::string inHome = home + "/Music/Plug-Ins";
  storeRoots(h.services, {{inHome, true, true}, {"/blocked", false, true}});
  h.services.files.existingPaths = {QString::fromStdString(inHome), "/blocked"};
  h.model.folders()->loadConfig();

  QList<QVariantMap> roots = folderRows(*h.model.folders());
  QCOMPARE(roots.size(), 2);
  QVariantMap first = roots[0];
  QCOMPARE(first.value("path").toString(), QString::fromStdString(inHome));
  QCOMPARE(first.value("displayPath").toString(), QString::fromStdString(DisplayPath::abbreviatingHome(inHome)));
  QCOMPARE(first.value("isEnabled").toBool(), true);
  QCOMPARE(first.value("exists").toBool(), true);
  QCOMPARE(first.value("needsAccess").toBool(), false);
  QCOMPARE(roots[1].value("isEnabled").toBool(), false);

  // needsAccess follows the outcome's unreadable folders, and says so through dataChanged.
  QSignalSpy changed(h.model.folders(), &FolderList::dataChanged);
  // /blocked is disabled and still gets needsAccess: the flag depends on what the outcome could
  // not read, not on whether the folder is switched on.
  h.model.results()->setOutcome(makeOutcome({}, {"/blocked"}));
  QCOMPARE(changed.count(), 1);
  roots = folderRows(*h.model.folders());
  QCOMPARE(roots[0].value("needsAccess").toBool(), false);
  QCOMPARE(roots[1].value("needsAccess").toBool(), true);
}

void ScanModelFolderListTests::statusFollowsWhatTheOutcomeCouldNotRead_data() {
  QTest::addColumn<bool>("exists");
  QTest::addColumn<bool>("isRootUnreadable");
  QTest::addColumn<int>("unreadableBelow");
  QTest::addColumn<QString>("status");
  QTest::addColumn<bool>("isAlert");
  QTest::addColumn<bool>("showsGrant");

  // An empty status means that the row has nothing to report. Qt Test stores a plain literal
  // streamed into a row as a QString, which is why these match the column's type.
  QTest::newRow("all read") << true << false << 0 << "" << false << false;
  QTest::newRow("missing") << false << false << 0 << "Not on this computer" << false << false;
  // Being missing outranks being unreadable: there is no alert, and no grant is offered for a
  // folder that is not there.
  QTest::newRow("missing, listed as unreadable") << false << true << 0 << "Not on this computer" << false << false;
  QTest::newRow("the root itself") << true << true << 0 << "Needs your permission" << true << true;
  // Folders below the root raise the alert but offer no grant, which is kept for the case where
  // the root itself cannot be read.
  QTest::newRow("one folder below") << true << false << 1 << "One folder in it could not be read" << true << false;
  QTest::newRow("many below, no digit grouping")
      << true << false << 1200 << "1200 folders in it could not be read" << true << false;
}

void ScanModelFolderListTests::statusFollowsWhatTheOutcomeCouldNotRead() {
  QFETCH(bool, exists);
  QFETCH(bool, isRootUnreadable);
  QFETCH(int, unreadableBelow);
  QFETCH(QString, status);
  QFETCH(bool, isAlert);
  QFETCH(bool, showsGrant);

  ModelHarness h;
  storeRoots(h.services, {{"/disk", true, true}, {"/other", true, true}});
  h.services.files.existingPaths = {"/other"};
  if (exists) h.services.files.existingPaths.insert("/disk");
  h.model.folders()->loadConfig();
  QAbstractItemModelTester tester(h.model.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  ScanOutcome outcome = makeOutcome({}, isRootUnreadable ? std::vector<std::string>{"/disk"} : std::vector<std::string>{});
  // Makes /disk/0, /disk/1 and so on, each with /disk as the root it was reached from.
  for (int i = 0; i < unreadableBelow; ++i) {
    outcome.unreadableSubfolders.push_back({.path = "/disk/" + std::to_string(i), .root = "/disk", .errorCode = EACCES});
  }
  // Counted on the root they were reached from, never on another.
  outcome.unreadableSubfolders.push_back({.path = "/disk/x", .root = "/elsewhere", .errorCode = EACCES});
  QSignalSpy changed(h.model.folders(), &FolderList::dataChanged);

  h.model.results()->setOutcome(outcome);

  const QList<QVariantMap> rows = folderRows(*h.model.folders());
  QCOMPARE(rows[0].value("statusText").toString(), status);
  QCOMPARE(rows[0].value("isStatusAlert").toBool(), isAlert);
  QCOMPARE(rows[0].value("showsGrant").toBool(), showsGrant);
  // The stray entry lies below /disk by its path but names another root, so the row with 1200
  // folders must report 1200 and not 1201.
  QCOMPARE(rows[0].value("unreadableBelowCount").toInt(), exists ? unreadableBelow : 0);
  QCOMPARE(rows[1].value("statusText").toString(), QString());
  // One signal per outcome, even for 1200 folders. A missing root listed as unreadable is
  // announced although its text stays the same, while the stray entry alone announces nothing.
  QCOMPARE(changed.count(), isRootUnreadable || unreadableBelow > 0 ? 1 : 0);

  // The next outcome that reads everything clears the rows again.
  h.model.results()->setOutcome(makeOutcome({}));
  // What came from the outcome is cleared, but a missing folder keeps its text, because that comes
  // from the existence check made on load.
  QCOMPARE(folderRows(*h.model.folders())[0].value("statusText").toString(),
           exists ? QString() : QStringLiteral("Not on this computer"));
}

// The test class is defined in a source file, so the generated meta-object code is included below,
// after the class it needs to see.
QTEST_MAIN(ScanModelFolderListTests)
#include "ScanModelFolderListTests.moc"
