/*
 * Checks when the volume offer shows, what its search finds and what adding a volume stores. Each
 * test lays out mounted disks as real directories in a temporary tree, points the offer's search
 * at them, then opens the window or calls the offer directly and waits for the search to come
 * back. What the model regards as existing is planted separately, in the fake file manager. Stored
 * roots, existing paths and search roots have to be in place before the window opens, because
 * opening it reads them and starts the search.
 */
#include "Support/ModelFixtures.h"
#include "Support/TempTree.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace orvane;
using namespace orvane::testing;

Q_DECLARE_METATYPE(std::vector<orvane::ScanRoot>)

namespace {

// Has no leading slash, since it is appended to paths that end in one.
const std::string plugIns = "Library/Audio/Plug-Ins";

// Disks as a desktop mounts them, below `tree`: a Mac system disk, a data volume with two
// users' folders, an AAX-only disk mounted by hand, and a stick that is no Mac volume.
void mountVolumes(const TempTree& tree) {
  tree.folder("media/ann/Macintosh HD/" + plugIns);
  tree.folder("media/ann/Macintosh HD - Data/Users/ann/" + plugIns);
  tree.folder("media/ann/Macintosh HD - Data/Users/bob/" + plugIns);
  // eve has a home but no plug-in folder, which lets a test see that adding the volume skips such
  // users.
  tree.folder("media/ann/Macintosh HD - Data/Users/eve/Documents");
  tree.folder("mnt/pro/Library/Application Support/Avid/Audio/Plug-Ins");
  // Has no plug-in folder at any of the usual places, so the four volumes here make three rows in
  // the offer.
  tree.folder("media/ann/USB STICK/Music");
}

// Volumes are the direct children of these folders: "Macintosh HD" lies below the first, "pro"
// below the second.
std::vector<std::string> searchRoots(const TempTree& tree) { return {tree.path("media/ann"), tree.path("mnt")}; }

// "name path-below-the-tree" per row, as QML reads them.
QStringList offered(const VolumeOffer& offer, const TempTree& tree) {
  QStringList rows;
  for (int row = 0; row < offer.rowCount(); ++row) {
    const QModelIndex index = offer.index(row);
    const QString path = offer.data(index, VolumeOffer::PathRole).toString();
    // The extra 1 drops the slash after the root: below "/tmp/x", the path "/tmp/x/mnt/pro"
    // becomes "mnt/pro".
    rows << offer.data(index, VolumeOffer::NameRole).toString() + " " +
                path.mid(static_cast<qsizetype>(tree.root().size()) + 1);
  }
  return rows;
}

QStringList standardPaths() {
  QStringList paths;
  for (const ScanRoot& root : ScanRoot::defaults()) paths << QString::fromStdString(root.path);
  return paths;
}

// The offer's search has come back, if one was started.
void waitForSearch(VolumeOffer& offer) { QTRY_VERIFY_WITH_TIMEOUT(!offer.isSearching(), 30000); }

} // namespace

class VolumeOfferTests : public QObject {
  Q_OBJECT

private slots:
  // Runs after each test and each data row. Work still in the global pool ends here, so it does
  // not run on into the next one.
  void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

  void offeredOnlyWhenTheListHasNothingToRead_data();
  void offeredOnlyWhenTheListHasNothingToRead();
  void findsTheMountedVolumesOnce();
  void addingAVolumeListsItsStandardFolders();
  void withoutVolumesTheIdleScreenSaysHowToMountOne();
  void theOfferComesBackWithANewSearch();
  void aSearchThatEndsAfterTheOfferWentIsNotShown();
};

// Taken together, the rows say that the offer shows when no standard folder exists and the list
// names no folder outside the standard ones. A listed standard folder that is missing does not
// stand in its way, whether it is switched on or off.
void VolumeOfferTests::offeredOnlyWhenTheListHasNothingToRead_data() {
  QTest::addColumn<QVariant>("stored"); // invalid: nothing stored, the defaults stay
  QTest::addColumn<bool>("isAStandardFolderThere");
  QTest::addColumn<bool>("isOffered");

  QTest::newRow("the defaults, none of them there") << QVariant() << false << true;
  QTest::newRow("the defaults, one of them there") << QVariant() << true << false;
  // A valid variant with an empty list, unlike the invalid one above: the test stores a list
  // without entries, so the defaults do not step in.
  QTest::newRow("an empty list") << QVariant(QVariantList{}) << false << true;
  // The standard folder is not listed here, yet its being there is enough to keep the offer away.
  QTest::newRow("an empty list, a standard folder there") << QVariant(QVariantList{}) << true << false;
  QTest::newRow("one standard folder, switched off") << QVariant(QVariantList{0}) << false << true;
  QTest::newRow("another folder") << QVariant(QVariantList{-1}) << false << false;
  QTest::newRow("another folder beside a standard one") << QVariant(QVariantList{0, -1}) << false << false;
}

void VolumeOfferTests::offeredOnlyWhenTheListHasNothingToRead() {
  QFETCH(QVariant, stored);
  QFETCH(bool, isAStandardFolderThere);
  QFETCH(bool, isOffered);

  const TempTree tree;
  mountVolumes(tree);
  ModelHarness h;
  if (stored.isValid()) {
    std::vector<ScanRoot> roots;
    for (const QVariant& which : stored.toList()) {
      // A standard folder by its number, or -1 for a folder of the tree.
      const int index = which.toInt();
      // A folder of the tree is created on disk and listed as enabled, so those rows start a scan.
      // A standard folder is listed with its flag off.
      roots.push_back(index < 0 ? ScanRoot{tree.folder("Plug-Ins"), true, true}
                                : ScanRoot{ScanRoot::defaults()[static_cast<std::size_t>(index)].path, false, false});
    }
    storeRoots(h.services, roots);
  }
  // Planted in every row, listed or not. Rows that do not list it thus also check that an existing
  // folder outside the list changes nothing.
  h.services.files.existingPaths.insert(QString::fromStdString(tree.path("Plug-Ins")));
  if (isAStandardFolderThere) h.services.files.existingPaths.insert(standardPaths().back());
  h.model.volumes()->setSearchRoots(searchRoots(tree));

  // Loads the stored list, decides on the offer and starts the scan or the search, so all the
  // setup above has to be done by now.
  h.model.openWindow();
  // Without a folder to read, the window shows the idle screen instead of an empty result.
  QCOMPARE(h.model.scan()->isScanning(), h.model.folders()->enabledRootCount() > 0);
  waitForSearch(*h.model.volumes());

  QCOMPARE(h.model.volumes()->isOffered(), isOffered);
  QCOMPARE(h.model.volumes()->count(), isOffered ? 3 : 0);
  // False in every row, for two different reasons: either three volumes were found, or there is no
  // offer to hint at.
  QCOMPARE(h.model.volumes()->showsMountHint(), false);
  // Reads the property by name through the meta-object, as QML does. A missing property would give
  // an invalid variant, which reads as false and fails the rows that expect true.
  QCOMPARE(h.model.volumes()->property("isOffered").toBool(), isOffered);
  // Lets a scan started by the window end before the harness and the tree go out of scope.
  QTRY_VERIFY_WITH_TIMEOUT(!h.model.scan()->isScanning(), 30000);
}

void VolumeOfferTests::findsTheMountedVolumesOnce() {
  const TempTree tree;
  mountVolumes(tree);
  // The same disk reached a second way is offered once.
  tree.symlink("run/media/ann", tree.path("media/ann"));
  ModelHarness h;
  VolumeOffer& offer = *h.model.volumes();
  // Watches the model's signals and indexes from here on, so rows that change without the matching
  // begin and end calls fail the test. It has to exist before update() changes anything.
  QAbstractItemModelTester tester(&offer, QAbstractItemModelTester::FailureReportingMode::QtTest);
  std::vector<std::string> roots = searchRoots(tree);
  // The order becomes media/ann, run/media/ann, mnt. Both of the first two lead to the same disks,
  // and the rows expected below name only the paths under media/ann.
  roots.insert(roots.begin() + 1, tree.path("run/media/ann"));
  offer.setSearchRoots(roots);
  QSignalSpy searched(&offer, &VolumeOffer::searched);

  // Sets the offer and the searching flag at once but finds the rows in the background. The flags
  // are therefore checked before the event loop runs, and the rows only after the signal.
  offer.update();
  QVERIFY(offer.isOffered());
  QVERIFY(offer.isSearching());
  QVERIFY(!offer.showsMountHint());
  QVERIFY(searched.wait(30000));

  QCOMPARE(offered(offer, tree), (QStringList{"Macintosh HD media/ann/Macintosh HD",
                                              "Macintosh HD - Data media/ann/Macintosh HD - Data", "pro mnt/pro"}));
  const QModelIndex first = offer.index(0);
  QCOMPARE(offer.data(first, VolumeOffer::AddAccessibleNameRole).toString(),
           QStringLiteral("Add the plugin folders of Macintosh HD"));
  QCOMPARE(offer.roleNames().value(VolumeOffer::NameRole), QByteArray("name"));
  QCOMPARE(offer.roleNames().value(VolumeOffer::DisplayPathRole), QByteArray("displayPath"));
}

void VolumeOfferTests::addingAVolumeListsItsStandardFolders() {
  const TempTree tree;
  mountVolumes(tree);
  ModelHarness h;
  // An explicit empty list keeps the defaults out, so the roots can be compared exactly later on.
  storeRoots(h.services, {});
  const std::string data = tree.path("media/ann/Macintosh HD - Data");
  const std::vector<std::string> expected = {data + "/Users/ann/" + plugIns, data + "/Users/bob/" + plugIns};
  // Adding a volume lists only folders the fake file manager knows. The directories in the tree
  // serve the search alone.
  for (const std::string& path : expected) h.services.files.existingPaths.insert(QString::fromStdString(path));
  VolumeOffer& offer = *h.model.volumes();
  offer.setSearchRoots(searchRoots(tree));
  h.model.openWindow();
  waitForSearch(offer);
  h.services.settings.writtenKeys.clear();

  // A path that is not among the offered rows is ignored, so this call cannot be used to list
  // arbitrary folders.
  offer.addVolume(QStringLiteral("/not/offered"));
  QVERIFY(h.model.folders()->roots().empty());
  offer.addVolume(QString::fromStdString(data));

  // The users' folders that are there, as the add row adds folders; eve has none.
  QCOMPARE(h.model.folders()->roots(), (std::vector<ScanRoot>{{expected[0], true, true}, {expected[1], true, true}}));
  // Comparing optionals makes a list that was never stored fail here too, instead of being read as
  // empty.
  QCOMPARE(storedRoots(h.services), std::optional(h.model.folders()->roots()));
  for (const std::string& path : expected) {
    // Adding a folder also opens access to it, as for folders chosen in the panel.
    QVERIFY(h.folderAccess.openFolders().contains(QString::fromStdString(path)));
  }
  // The list has something to read now: the offer goes, and no scan starts by itself.
  QVERIFY(!offer.isOffered());
  QCOMPARE(offer.count(), 0);
  QVERIFY(!h.model.scan()->isScanning());
  QCOMPARE(h.model.folders()->enabledRootCount(), 2);
}

void VolumeOfferTests::withoutVolumesTheIdleScreenSaysHowToMountOne() {
  const TempTree tree;
  tree.folder("media/ann/USB STICK/Music");
  ModelHarness h;
  VolumeOffer& offer = *h.model.volumes();
  // Nothing is stored and no path is planted, so the defaults are listed but count as missing,
  // which is what brings up the offer.
  QVERIFY(!offer.showsMountHint()); // nothing looked at yet
  offer.setSearchRoots({tree.path("media/ann"), tree.path("mnt")});
  QSignalSpy changed(&offer, &VolumeOffer::offerChanged);

  h.model.openWindow();
  QVERIFY(!offer.showsMountHint()); // still looking
  waitForSearch(offer);

  QVERIFY(offer.isOffered());
  QCOMPARE(offer.count(), 0);
  QVERIFY(offer.showsMountHint());
  // A lower bound, because the exact number of signals is not part of the rule. What matters is
  // that views hear of the change from searching to showing the hint.
  QVERIFY(changed.count() >= 2);
  // A folder added by hand takes the hint away with the offer.
  h.services.panels.folderAnswers.push_back(QString::fromStdString(tree.folder("Plug-Ins")));
  // Asks the panel, which hands out the path queued above. An empty queue would read as a
  // cancelled panel.
  h.model.folders()->addRoot();
  QVERIFY(!offer.isOffered());
  QVERIFY(!offer.showsMountHint());
}

void VolumeOfferTests::theOfferComesBackWithANewSearch() {
  const TempTree tree;
  const std::string other = tree.folder("Plug-Ins");
  ModelHarness h;
  storeRoots(h.services, {{other, true, true}});
  h.services.files.existingPaths.insert(QString::fromStdString(other));
  VolumeOffer& offer = *h.model.volumes();
  // The volumes do not exist yet. Only the later mountVolumes() creates them, so nothing found
  // earlier could explain the three rows at the end.
  offer.setSearchRoots(searchRoots(tree));
  h.model.openWindow();
  QVERIFY(!offer.isOffered());
  QVERIFY(!offer.isSearching());
  // The scan of the listed folder has to be over first, so that the folder is not removed under a
  // running scan.
  QTRY_VERIFY_WITH_TIMEOUT(!h.model.scan()->isScanning(), 30000);

  // A disk mounted meanwhile is found when the last other folder goes.
  mountVolumes(tree);
  QSignalSpy searched(&offer, &VolumeOffer::searched);
  // Leaves the list empty, and that alone starts a new search: the test never calls update().
  h.model.folders()->removeRoot(QString::fromStdString(other));
  QVERIFY(offer.isOffered());
  QVERIFY(searched.wait(30000));
  QCOMPARE(offer.count(), 3);
}

void VolumeOfferTests::aSearchThatEndsAfterTheOfferWentIsNotShown() {
  const TempTree tree;
  mountVolumes(tree);
  ModelHarness h;
  storeRoots(h.services, {});
  VolumeOffer& offer = *h.model.volumes();
  offer.setSearchRoots(searchRoots(tree));
  QSignalSpy searched(&offer, &VolumeOffer::searched);
  h.model.openWindow();
  // No event loop runs between here and the wait below, so the folder is added while the search
  // still counts as under way.
  QVERIFY(offer.isSearching());

  // Before the search comes back, a folder is added and the offer goes.
  h.model.folders()->addFolder(QString::fromStdString(tree.folder("Plug-Ins")));
  QVERIFY(!offer.isOffered());
  // The search is not called off: it still reports its end and clears the searching flag. Its
  // findings are dropped, hence a count of 0 although the tree holds three volumes.
  QVERIFY(searched.wait(30000));

  QCOMPARE(offer.count(), 0);
  QVERIFY(!offer.isSearching());
  QVERIFY(!offer.showsMountHint());
}

QTEST_MAIN(VolumeOfferTests)
#include "VolumeOfferTests.moc"
