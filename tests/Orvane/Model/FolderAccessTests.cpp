/*
 * Pins down how folder bookmarks are restored, added, dropped and asked for. Each test prepares a
 * FakeDesktopServices, builds a FolderAccess on it, calls it, then looks at the bookmark map in
 * the settings, the folders held open, or both. The two are separate, since a bookmark can be
 * stored while its folder is not open. The fake has to be prepared before the call that reads it,
 * and its lists of written keys and of started and stopped access show the side effects.
 */
#include "Model/Folders/FolderAccess.h"
#include "Support/FakeDesktopServices.h"

#include <QTest>

using orvane::BookmarkMap;
using orvane::FolderAccess;
using orvane::ResolvedBookmark;
using orvane::testing::FakeDesktopServices;
using orvane::storedForm;

namespace {

// The settings entry that holds the whole bookmark map. It has to match the key FolderAccess uses,
// or the prepared data would go unread.
const QString key = QStringLiteral("folderBookmarks");

// Unscripted bookmarks in these tests are the folder's path as UTF-8: remember is expected to
// store these bytes, and they resolve back to the same path.
QByteArray bytesOf(const QString& path) { return path.toUtf8(); }

} // namespace

class FolderAccessTests : public QObject {
  Q_OBJECT

private slots:
  void restoreKeepsWhatReopens_data();
  void restoreKeepsWhatReopens();
  void restoreOfNothingStoredWritesNothing();
  void restoreLeavesWrongTypeAlone_data();
  void restoreLeavesWrongTypeAlone();
  void restoreAgainReopensAndReplaces();

  void rememberStoresAndOpens();
  void rememberTwiceStoresNewerBytesAndOpensOnce();
  void rememberWithoutBookmarkDoesNothing();
  void rememberOfDeniedFolderStoresButDoesNotOpen();
  void keysAreExact();

  void forgetStopsAndDeletes();
  void forgetOfUnknownPathRewritesUnchanged();

  void wrongTypeIsReplacedByOwnChange_data();
  void wrongTypeIsReplacedByOwnChange();

  void requestShowsThePanel();
  void requestRemembersThePick_data();
  void requestRemembersThePick();
};

void FolderAccessTests::restoreKeepsWhatReopens_data() {
  QTest::addColumn<QByteArray>("storedBytes");
  // An empty optional leaves the fake to resolve the bytes itself. In keptBytes it means the entry
  // is dropped, and in openedAs that the folder is not open.
  QTest::addColumn<std::optional<ResolvedBookmark>>("scriptedResolution");
  QTest::addColumn<bool>("isAccessDenied");
  QTest::addColumn<bool>("doesCreationFail");
  QTest::addColumn<std::optional<QByteArray>>("keptBytes");
  QTest::addColumn<std::optional<QString>>("openedAs");

  const std::optional<ResolvedBookmark> plain;
  const QByteArray old = "old bookmark";
  const ResolvedBookmark stale{"/Plug-Ins", true};
  // Each row stores one entry under "/Plug-Ins".
  QTest::newRow("resolves and opens") << bytesOf("/Plug-Ins") << plain << false << false
                                      << std::optional(bytesOf("/Plug-Ins")) << std::optional<QString>("/Plug-Ins");
  QTest::newRow("does not resolve") << QByteArray("garbage") << plain << false << false
                                    << std::optional<QByteArray>() << std::optional<QString>();
  // The bookmark resolves here but access cannot start, and the entry is dropped just as an
  // unresolvable one is.
  QTest::newRow("access refused") << bytesOf("/Plug-Ins") << plain << true << false
                                  << std::optional<QByteArray>() << std::optional<QString>();
  // The old bytes still resolve but are marked stale, so a new bookmark replaces them: "old
  // bookmark" becomes the bytes of "/Plug-Ins".
  QTest::newRow("stale, refreshed") << old << std::optional(stale) << false << false
                                    << std::optional(bytesOf("/Plug-Ins")) << std::optional<QString>("/Plug-Ins");
  // With no new bookmark to be had, the stale bytes stay, as they still open the folder.
  QTest::newRow("stale, refresh fails") << old << std::optional(stale) << false << true
                                        << std::optional(old) << std::optional<QString>("/Plug-Ins");
  // The stored key and the open path may differ: "/Plug-Ins" stays the key while access is to
  // "/Moved".
  QTest::newRow("moved folder, kept under its key")
      << old << std::optional(ResolvedBookmark{"/Moved", false}) << false << false << std::optional(old)
      << std::optional<QString>("/Moved");
}

void FolderAccessTests::restoreKeepsWhatReopens() {
  QFETCH(QByteArray, storedBytes);
  QFETCH(std::optional<ResolvedBookmark>, scriptedResolution);
  QFETCH(bool, isAccessDenied);
  QFETCH(bool, doesCreationFail);
  QFETCH(std::optional<QByteArray>, keptBytes);
  QFETCH(std::optional<QString>, openedAs);

  FakeDesktopServices services;
  // "/Other" is a healthy entry in every row, which shows that a bad bookmark does not affect its
  // neighbour.
  services.settings.defaults.insert(key, storedForm({{"/Plug-Ins", storedBytes}, {"/Other", bytesOf("/Other")}}));
  if (scriptedResolution) services.permissions.resolutions.insert(storedBytes, *scriptedResolution);
  if (isAccessDenied) services.permissions.foldersDenyingAccess.insert("/Plug-Ins");
  if (doesCreationFail) services.permissions.foldersFailingBookmark.insert("/Plug-Ins");

  FolderAccess access(services.all());
  access.restore();

  BookmarkMap expectedStored{{"/Other", bytesOf("/Other")}};
  if (keptBytes) expectedStored.insert("/Plug-Ins", *keptBytes);
  QCOMPARE(services.settings.bookmarkMap(key), std::optional(expectedStored));
  // One write covers the whole map, and it takes place even when no entry changed.
  QCOMPARE(services.settings.writtenKeys, QStringList{key});

  QMap<QString, QString> expectedOpen{{"/Other", "/Other"}};
  if (openedAs) expectedOpen.insert("/Plug-Ins", *openedAs);
  QCOMPARE(access.openFolders(), expectedOpen);
}

void FolderAccessTests::restoreOfNothingStoredWritesNothing() {
  FakeDesktopServices services;
  FolderAccess access(services.all());
  access.restore();
  QVERIFY(services.settings.writtenKeys.isEmpty());
  QVERIFY(services.permissions.startedAccess.isEmpty());
  QVERIFY(access.openFolders().isEmpty());
}

void FolderAccessTests::restoreLeavesWrongTypeAlone_data() {
  QTest::addColumn<QVariant>("stored");
  QTest::newRow("bytes") << QVariant(bytesOf("/Plug-Ins"));
  QTest::newRow("text") << QVariant(QStringLiteral("/Plug-Ins"));
  // One value of the wrong type spoils the whole map: "/Plug-Ins" holds good bytes, yet it is not
  // opened either.
  QTest::newRow("map with a text value")
      << QVariant(QVariantMap{{"/Plug-Ins", bytesOf("/Plug-Ins")}, {"/Other", QStringLiteral("/Other")}});
}

void FolderAccessTests::restoreLeavesWrongTypeAlone() {
  QFETCH(QVariant, stored);
  FakeDesktopServices services;
  services.settings.defaults.insert(key, stored);
  FolderAccess access(services.all());
  access.restore();
  QVERIFY(services.settings.writtenKeys.isEmpty());
  QCOMPARE(services.settings.defaults.value(key), stored);
  QVERIFY(services.permissions.startedAccess.isEmpty());
}

// Restoring again resolves the stored bytes afresh instead of skipping folders already open,
// unlike remember. Key "/Plug-Ins" first opens as "/Plug-Ins", then as "/Moved", and the second
// path replaces the first in openFolders.
void FolderAccessTests::restoreAgainReopensAndReplaces() {
  FakeDesktopServices services;
  services.settings.defaults.insert(key, storedForm({{"/Plug-Ins", "bookmark"}}));
  services.permissions.resolutions.insert("bookmark", {"/Plug-Ins", false});
  FolderAccess access(services.all());
  access.restore();
  services.permissions.resolutions.insert("bookmark", {"/Moved", false});
  access.restore();

  QCOMPARE(services.permissions.startedAccess, (QStringList{"/Plug-Ins", "/Moved"}));
  QCOMPARE(access.openFolders(), (QMap<QString, QString>{{"/Plug-Ins", "/Moved"}}));
}

// Without a restore first, remember still reads the stored map and adds to it, so "/Other"
// survives. It opens only its own folder, though.
void FolderAccessTests::rememberStoresAndOpens() {
  FakeDesktopServices services;
  services.settings.defaults.insert(key, storedForm({{"/Other", bytesOf("/Other")}}));
  FolderAccess access(services.all());
  access.remember("/Plug-Ins");

  QCOMPARE(services.settings.bookmarkMap(key), std::optional(BookmarkMap{{"/Other", bytesOf("/Other")}, {"/Plug-Ins", bytesOf("/Plug-Ins")}}));
  QCOMPARE(services.permissions.startedAccess, QStringList{"/Plug-Ins"});
  QCOMPARE(access.openFolders(), (QMap<QString, QString>{{"/Plug-Ins", "/Plug-Ins"}}));
}

// The second call stores fresh bytes but finds the folder already open and does not start access
// again, so only one start is recorded.
void FolderAccessTests::rememberTwiceStoresNewerBytesAndOpensOnce() {
  FakeDesktopServices services;
  FolderAccess access(services.all());
  access.remember("/Plug-Ins");
  services.permissions.bookmarkBytes.insert("/Plug-Ins", "newer");
  access.remember("/Plug-Ins");

  QCOMPARE(services.settings.bookmarkMap(key), std::optional(BookmarkMap{{"/Plug-Ins", "newer"}}));
  QCOMPARE(services.permissions.startedAccess, QStringList{"/Plug-Ins"});
  QCOMPARE(access.openFolders(), (QMap<QString, QString>{{"/Plug-Ins", "/Plug-Ins"}}));
}

// A bookmark must exist before anything else happens: when creating it fails, nothing is written
// and no access is started.
void FolderAccessTests::rememberWithoutBookmarkDoesNothing() {
  FakeDesktopServices services;
  services.permissions.foldersFailingBookmark.insert("/Plug-Ins");
  FolderAccess access(services.all());
  access.remember("/Plug-Ins");
  QVERIFY(services.settings.writtenKeys.isEmpty());
  QVERIFY(services.permissions.startedAccess.isEmpty());
  QVERIFY(access.openFolders().isEmpty());
}

// Storing does not depend on opening. Restore drops a refused entry, but remember keeps it.
void FolderAccessTests::rememberOfDeniedFolderStoresButDoesNotOpen() {
  FakeDesktopServices services;
  services.permissions.foldersDenyingAccess.insert("/Plug-Ins");
  FolderAccess access(services.all());
  access.remember("/Plug-Ins");
  QCOMPARE(services.settings.bookmarkMap(key), std::optional(BookmarkMap{{"/Plug-Ins", bytesOf("/Plug-Ins")}}));
  QVERIFY(access.openFolders().isEmpty());

  // Not open, so the next remember tries again.
  services.permissions.foldersDenyingAccess.clear();
  access.remember("/Plug-Ins");
  // The fake lists attempts, refused ones included, which is why the path appears twice.
  QCOMPARE(services.permissions.startedAccess, (QStringList{"/Plug-Ins", "/Plug-Ins"}));
  QCOMPARE(access.openFolders(), (QMap<QString, QString>{{"/Plug-Ins", "/Plug-Ins"}}));
}

// Paths are compared as plain strings, without tidying the trailing slash or the letter case.
// "/Plug-Ins" and "/Plug-Ins/" therefore make two entries, and forgetting "/plug-ins" matches
// neither.
void FolderAccessTests::keysAreExact() {
  FakeDesktopServices services;
  FolderAccess access(services.all());
  access.remember("/Plug-Ins");
  access.remember("/Plug-Ins/");
  QCOMPARE(services.settings.bookmarkMap(key),
           std::optional(BookmarkMap{{"/Plug-Ins", bytesOf("/Plug-Ins")}, {"/Plug-Ins/", bytesOf("/Plug-Ins/")}}));
  QCOMPARE(access.openFolders().size(), 2);

  access.forget("/plug-ins");
  QCOMPARE(services.settings.bookmarkMap(key)->size(), 2);
  QVERIFY(services.permissions.stoppedAccess.isEmpty());
}

void FolderAccessTests::forgetStopsAndDeletes() {
  FakeDesktopServices services;
  services.settings.defaults.insert(key, storedForm({{"/Plug-Ins", "bookmark"}, {"/Other", bytesOf("/Other")}}));
  services.permissions.resolutions.insert("bookmark", {"/Moved", false});
  FolderAccess access(services.all());
  access.restore();
  access.forget("/Plug-Ins");

  // Access must be stopped on the path it was started with, "/Moved", not on the key passed to
  // forget.
  QCOMPARE(services.permissions.stoppedAccess, QStringList{"/Moved"});
  QCOMPARE(services.settings.bookmarkMap(key), std::optional(BookmarkMap{{"/Other", bytesOf("/Other")}}));
  QCOMPARE(access.openFolders(), (QMap<QString, QString>{{"/Other", "/Other"}}));
}

// Forget writes the map back even when the path was not in it, and an unknown path stops nothing.
void FolderAccessTests::forgetOfUnknownPathRewritesUnchanged() {
  FakeDesktopServices services;
  const BookmarkMap stored{{"/Other", bytesOf("/Other")}};
  services.settings.defaults.insert(key, storedForm(stored));
  FolderAccess access(services.all());
  access.forget("/Plug-Ins");

  QCOMPARE(services.settings.writtenKeys, QStringList{key});
  QCOMPARE(services.settings.bookmarkMap(key), std::optional(stored));
  QVERIFY(services.permissions.stoppedAccess.isEmpty());
}

// Restore leaves a value of the wrong type alone, but remember and forget overwrite it. They start
// from an empty map and salvage nothing: in the mixed map "/Other" has valid bytes, yet
// remembering "/Plug-Ins" leaves "/Plug-Ins" as the sole entry.
void FolderAccessTests::wrongTypeIsReplacedByOwnChange_data() {
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<bool>("isRemember");
  QTest::addColumn<BookmarkMap>("expected");

  const QVariant bytes(bytesOf("/Other"));
  const QVariant mixed(QVariantMap{{"/Other", bytesOf("/Other")}, {"/Third", 3}});
  const BookmarkMap remembered{{"/Plug-Ins", bytesOf("/Plug-Ins")}};
  QTest::newRow("remember over bytes") << bytes << true << remembered;
  QTest::newRow("remember over a map with a number") << mixed << true << remembered;
  QTest::newRow("forget over bytes") << bytes << false << BookmarkMap{};
  QTest::newRow("forget over a map with a number") << mixed << false << BookmarkMap{};
}

void FolderAccessTests::wrongTypeIsReplacedByOwnChange() {
  QFETCH(QVariant, stored);
  QFETCH(bool, isRemember);
  QFETCH(BookmarkMap, expected);

  FakeDesktopServices services;
  services.settings.defaults.insert(key, stored);
  FolderAccess access(services.all());
  if (isRemember) {
    access.remember("/Plug-Ins");
  } else {
    access.forget("/Other");
  }
  QCOMPARE(services.settings.defaults.value(key), storedForm(expected));
}

void FolderAccessTests::requestShowsThePanel() {
  FakeDesktopServices services;
  FolderAccess access(services.all());
  // No answer is queued, since only the recorded panel request matters here. The path asked for
  // shows up both in the message and as the starting folder.
  access.request("/Library/Audio/Plug-Ins");

  QCOMPARE(services.panels.folderRequests.size(), 1);
  const orvane::FolderPanelRequest& shown = services.panels.folderRequests.first();
  QCOMPARE(shown.prompt, QStringLiteral("Grant Access"));
  QCOMPARE(shown.message,
           QStringLiteral("Orvane needs your permission to read /Library/Audio/Plug-Ins. Choose the folder to allow it."));
  QCOMPARE(shown.startingFolder, QStringLiteral("/Library/Audio/Plug-Ins"));
}

void FolderAccessTests::requestRemembersThePick_data() {
  QTest::addColumn<std::optional<QString>>("answer");
  QTest::newRow("the folder asked for") << std::optional<QString>("/Plug-Ins");
  QTest::newRow("another folder") << std::optional<QString>("/Elsewhere");
  QTest::newRow("cancelled") << std::optional<QString>();
}

// The picked folder, not the one asked for, becomes the key: asking for "/Plug-Ins" and picking
// "/Elsewhere" stores and opens "/Elsewhere". The return value passes the pick on, and an empty
// optional stands for a cancelled panel, after which nothing is written or opened.
void FolderAccessTests::requestRemembersThePick() {
  QFETCH(std::optional<QString>, answer);
  FakeDesktopServices services;
  services.panels.folderAnswers.push_back(answer);
  FolderAccess access(services.all());

  QCOMPARE(access.request("/Plug-Ins"), answer);
  if (answer) {
    QCOMPARE(services.settings.bookmarkMap(key), std::optional(BookmarkMap{{*answer, bytesOf(*answer)}}));
    QCOMPARE(access.openFolders(), (QMap<QString, QString>{{*answer, *answer}}));
  } else {
    QVERIFY(services.settings.writtenKeys.isEmpty());
    QVERIFY(access.openFolders().isEmpty());
  }
}

QTEST_GUILESS_MAIN(FolderAccessTests)
#include "FolderAccessTests.moc"
