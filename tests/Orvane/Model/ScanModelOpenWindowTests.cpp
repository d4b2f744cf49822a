/*
 * Opens the window of a model with folders handed to it and checks how they join the stored list,
 * whether a scan starts and what that scan finds. Folders come from a temporary tree on the real
 * disk, because the scan reads real files, while the existence shown in the list comes from the
 * fake file system; a test has to set up both. The last test drives the list and the banner with a
 * hundred thousand entries, without a real scan.
 */
#include "Support/ModelFixtures.h"
#include "Support/TempTree.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace orvane;
using namespace orvane::testing;

Q_DECLARE_METATYPE(std::vector<orvane::ScanRoot>)

namespace {

// Placeholders of the table, turned into folders of the test's tree: "@name" is a folder that
// exists, "?name" one that does not.
std::string realPath(const TempTree& tree, const QString& placeholder) {
  // Drops the marker character; the rest is the name inside the tree.
  const std::string name = placeholder.mid(1).toStdString();
  return placeholder.startsWith('@') ? tree.folder(name) : tree.path(name);
}

// Turns a table cell into the roots a model should hold. For "@a" and "?gone" it gives two enabled
// roots, the first existing and the second not.
std::vector<ScanRoot> realRoots(const TempTree& tree, const QStringList& placeholders, bool areEnabled = true) {
  std::vector<ScanRoot> roots;
  for (const QString& each : placeholders) roots.push_back({realPath(tree, each), areEnabled, each.startsWith('@')});
  return roots;
}

} // namespace

class ScanModelOpenWindowTests : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this after each row. A row may end just after its scan was started, so the pool
  // is drained before the next row begins.
  void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

  void givenFoldersJoinTheList_data();
  void givenFoldersJoinTheList();
  void aGivenFolderIsScanned();
  void aHundredThousandStoredFolders();
};

void ScanModelOpenWindowTests::givenFoldersJoinTheList_data() {
  QTest::addColumn<QStringList>("stored");
  QTest::addColumn<QStringList>("given");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("isScanStarted");

  QTest::newRow("nothing given, a folder to read") << QStringList{"@a"} << QStringList{} << QStringList{"@a"} << true;
  QTest::newRow("nothing given, nothing to read: the idle screen")
      << QStringList{} << QStringList{} << QStringList{} << false;
  // A missing folder stays listed but gives a scan nothing to read, so the window shows the idle
  // screen.
  QTest::newRow("nothing given, only a missing folder") << QStringList{"?gone"} << QStringList{} << QStringList{"?gone"}
                                                        << false;
  QTest::newRow("a new folder goes to the end") << QStringList{"@a"} << QStringList{"@b"} << QStringList{"@a", "@b"}
                                                << true;
  QTest::newRow("into an empty list") << QStringList{} << QStringList{"@b"} << QStringList{"@b"} << true;
  QTest::newRow("several, in the order given") << QStringList{} << QStringList{"@c", "@b"} << QStringList{"@c", "@b"}
                                               << true;
  QTest::newRow("a listed folder is not added again") << QStringList{"@a"} << QStringList{"@a"} << QStringList{"@a"}
                                                      << true;
  QTest::newRow("the same folder twice is added once") << QStringList{} << QStringList{"@b", "@b"} << QStringList{"@b"}
                                                       << true;
  // The missing folder joins the list all the same; the scan starts because of @a.
  QTest::newRow("a missing folder is listed as missing")
      << QStringList{"@a"} << QStringList{"?gone"} << QStringList{"@a", "?gone"} << true;
}

void ScanModelOpenWindowTests::givenFoldersJoinTheList() {
  QFETCH(QStringList, stored);
  QFETCH(QStringList, given);
  QFETCH(QStringList, expected);
  QFETCH(bool, isScanStarted);

  // Declared before the harness, so the folders are removed after the model is destroyed.
  const TempTree tree;
  ModelHarness h;
  const std::vector<ScanRoot> storedRoots = realRoots(tree, stored);
  storeRoots(h.services, storedRoots);
  QStringList givenPaths;
  for (const QString& each : given) givenPaths << QString::fromStdString(realPath(tree, each));
  // Tells the fake file system about the folders marked as existing, both stored and given. The
  // missing ones are left out.
  for (const QString& each : stored + given) {
    if (each.startsWith('@')) h.services.files.existingPaths.insert(QString::fromStdString(realPath(tree, each)));
  }
  h.services.settings.writtenKeys.clear();

  h.model.openWindow(givenPaths);

  QCOMPARE(h.model.folders()->roots(), realRoots(tree, expected));
  // Compares the placeholders: the list is saved exactly when the given folders changed it, so
  // giving a listed folder again writes nothing.
  QCOMPARE(h.services.settings.writtenKeys.contains(QStringLiteral("scanRoots")), expected != stored);
  // As the add row does, the permission of each given folder is remembered, listed or not.
  for (const QString& path : givenPaths) QVERIFY(h.folderAccess.openFolders().contains(path) || !QFile::exists(path));
  // No event loop has run since openWindow(), so the scanning state and the pane must already be
  // set when it returns.
  QCOMPARE(h.model.scan()->isScanning(), isScanStarted);
  QCOMPARE(h.model.pane(), isScanStarted ? ScanModel::Pane::Scanning : ScanModel::Pane::Idle);
}

void ScanModelOpenWindowTests::aGivenFolderIsScanned() {
  const TempTree tree;
  tree.bundle("Sent/Old.vst", "Old", "Old", BundleKit::thinHeader(BundleKit::sliceX86_64));
  const QString sent = QString::fromStdString(tree.path("Sent"));
  ModelHarness h;
  storeRoots(h.services, {});
  h.services.files.existingPaths.insert(sent);
  // Attached before the window opens so that the signal cannot be missed. wait() runs the event
  // loop and returns as soon as the signal arrives, or false after 30 seconds.
  QSignalSpy finished(&h.model, &ScanModel::outcomeTaken);

  h.model.openWindow({sent});
  QVERIFY(finished.wait(30000));

  QCOMPARE(names(h.model.results()->outcome()->plugins), QStringList{"Old"});
  QCOMPARE(h.model.results()->outcome()->roots, (std::vector<ScanRoot>{{sent.toStdString(), true, true}}));
  QCOMPARE(h.model.results()->sliceRawValue(), QStringLiteral("Lost"));
}

// The list a user once filled by script: it loads, shows its rows on demand and takes an outcome
// that could read none of them, each step in time proportional to the list.
void ScanModelOpenWindowTests::aHundredThousandStoredFolders() {
  constexpr int count = 100000;
  ModelHarness h;
  std::vector<ScanRoot> stored;
  std::vector<std::string> unreadable;
  std::vector<UnreadableFolder> below;
  stored.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::string path = "/Volumes/Disk " + std::to_string(i) + "/Plug-Ins";
    stored.push_back({path, i % 2 == 0, false});
    // Even entries are enabled and every third one exists, so the two meet at multiples of 6: 0,
    // 6, up to 99996, which is 16667 folders. The rounded-up division (100000 + 5) / 6 gives the
    // same number.
    if (i % 3 == 0) {
      h.services.files.existingPaths.insert(QString::fromStdString(path));
      unreadable.push_back(path);
    }
    below.push_back({.path = path + "/Components", .root = path, .errorCode = EACCES});
  }
  storeRoots(h.services, stored);

  h.model.folders()->loadConfig();
  QCOMPARE(h.model.folders()->rowCount(), count);
  QCOMPARE(h.model.folders()->enabledRootCount(), (count + 5) / 6);
  ScanOutcome outcome = makeOutcome({}, unreadable);
  outcome.unreadableSubfolders = below;
  h.model.takeOutcome(std::move(outcome));

  // Entry 99999 is a multiple of 3, so it exists and is unreadable. Entry 99998 is not, so it is
  // missing, and that wins over the unreadable folder below it.
  const QModelIndex last = h.model.folders()->index(count - 1);
  QCOMPARE(h.model.folders()->data(last, FolderList::StatusTextRole).toString(), QStringLiteral("Needs your permission"));
  const QModelIndex beforeLast = h.model.folders()->index(count - 2);
  QCOMPARE(h.model.folders()->data(beforeLast, FolderList::StatusTextRole).toString(),
           QStringLiteral("Not on this computer"));
  // 33334 unreadable roots and 100000 folders below them make 133334, written without digit
  // grouping.
  QCOMPARE(h.model.banner()->title(), QString::number(unreadable.size() + below.size()) + " folders need your permission");
  // The message has to stay short however many folders are concerned, so it cannot name them all.
  QVERIFY(h.model.banner()->message().size() < 1000);

  // One more, by hand, and one taken away: the list is saved whole each time.
  h.services.panels.folderAnswers.push_back(QStringLiteral("/Volumes/New"));
  h.model.folders()->addRoot();
  h.model.folders()->removeRoot(QStringLiteral("/Volumes/Disk 7/Plug-Ins"));
  QCOMPARE(h.model.folders()->rowCount(), count);
  QCOMPARE(storedRoots(h.services)->size(), static_cast<std::size_t>(count));
}

QTEST_MAIN(ScanModelOpenWindowTests)
#include "ScanModelOpenWindowTests.moc"
