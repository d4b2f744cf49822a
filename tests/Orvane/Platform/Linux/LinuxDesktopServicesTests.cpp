/*
 * Exercises LinuxDesktopServices on resources kept to this process: a temporary home for the
 * settings, a temporary tree of folders, files and links, and a private D-Bus session bus.
 * initTestCase prepares them first, because settings and bus are found through environment
 * variables that must be set before their first use. The data rows name tree entries by relative
 * path, so they have to match what initTestCase creates. Rows that depend on permission bits go
 * through ORVANE_RUN_UNPRIVILEGED, and the two reveal tests skip when no bus could be started.
 */
#include "Platform/Linux/LinuxDesktopServices.h"
#include "UnprivilegedRerun.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using orvane::BookmarkMap;
using orvane::DesktopServices;
using orvane::LinuxDesktopServices;

namespace {

// A path of no machine in particular, with characters that a file URI must escape.
const QString revealedFile = QString::fromUtf8("/Volumes/Sounds/a b/ü#1.csv");

// Opens the store afresh on each call. QSettings cannot be copied, so returning it by value relies
// on guaranteed elision. A temporary one writes its changes to disk when it is destroyed, at the
// end of the calling statement. With XDG_CONFIG_HOME set as in initTestCase, the file is
// config/Orvane/Orvane.conf below home_.
QSettings appSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

// Computes the expected text instead of spelling it out, so the comparison holds whatever language
// strerror answers in.
QString platformError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

} // namespace

// Stands in for the desktop's file manager on the test's own session bus.
class FakeFileManager : public QObject {
  Q_OBJECT

public slots:
  // D-Bus callers reach this slot by its name and argument types (a list of strings, then a
  // string), so neither may change. It only forwards to a signal, which a QSignalSpy can wait for.
  void ShowItems(const QStringList& uris, const QString& startupId) { emit shown(uris, startupId); }

signals:
  void shown(const QStringList& uris, const QString& startupId);
};

// Receives what QDesktopServices::openUrl would hand to the desktop.
class UrlOpener : public QObject {
  Q_OBJECT

public slots:
  // setUrlHandler finds this slot by the name "open" at run time and needs it to take a single
  // QUrl; a rename would still compile.
  void open(const QUrl& url) { emit opened(url); }

signals:
  void opened(const QUrl& url);
};

// Qt Test calls the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once for each row.
class LinuxDesktopServicesTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();

  void defaultsRoundTrip_data();
  void defaultsRoundTrip();
  void defaultsAreWrittenToTheAppsSettingsFile();
  void defaultsThatCannotBeWrittenLeaveTheStoredOnes();
  void wrongTypeGivesNoValue_data();
  void wrongTypeGivesNoValue();

  void bookmarkIsThePath_data();
  void bookmarkIsThePath();
  void resolvingGivesThePathBack_data();
  void resolvingGivesThePathBack();
  void startAccessingAnswersWhetherTheFolderLists_data();
  void startAccessingAnswersWhetherTheFolderLists();
  void fileExists_data();
  void fileExists();

  void writeReplacesTheFileAtOnce_data();
  void writeReplacesTheFileAtOnce();
  void writeFailureGivesThePlatformsDescription_data();
  void writeFailureGivesThePlatformsDescription();

  void clipboardHoldsExactlyThePlainText();
  void panelsNeedAWidgetsApplication();

  void revealAsksTheFileManager();
  void revealFallsBackToTheFolder();

private:
  // Only joins the names and does not look at the disk, so it serves for entries that must not
  // exist as well.
  QString path(const QString& relative) const { return tree_.filePath(relative); }

  QTemporaryDir home_;
  QTemporaryDir tree_;
  QProcess bus_;
  // Stays false when dbus-daemon is not installed or gives no usable address; that skips the
  // reveal tests instead of failing the suite.
  bool hasBus_ = false;
  LinuxDesktopServices desktop_;
  // Initialised from desktop_, so it must stay declared after it.
  DesktopServices services_ = desktop_.services();
};

// A check that fails here makes Qt Test skip all the test functions, so none of them runs on a
// half-built tree.
void LinuxDesktopServicesTests::initTestCase() {
  QVERIFY(home_.isValid());
  QVERIFY(tree_.isValid());
  // Before the first QSettings object, which fixes where user settings live for the process.
  qputenv("HOME", QFile::encodeName(home_.path()));
  // Set as well as HOME because an inherited XDG_CONFIG_HOME would take precedence and lead the
  // tests to the user's real settings.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));

  // A private session bus, before anything connects to the session bus.
  bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
  // The daemon prints its address once it is listening, so the first readable line also says that
  // it is ready.
  if (bus_.waitForStarted() && bus_.waitForReadyRead()) {
    const QByteArray address = bus_.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // sessionBus() connects on its first use and keeps that connection, so the address has to be
    // in the environment before this call.
    hasBus_ = !address.isEmpty() && QDBusConnection::sessionBus().isConnected();
  }

  QVERIFY(QDir().mkpath(path("folder")));
  QFile file(path("file"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(QFile::link(path("folder"), path("link to folder")));
  QVERIFY(QFile::link(path("file"), path("link to file")));
  // A symbolic link may name a target that does not exist; "missing" is never created.
  QVERIFY(QFile::link(path("missing"), path("dangling link")));
  // What only an unprivileged user is stopped by: a folder it may not list, and one it may not
  // search, with a folder inside.
  QVERIFY(QDir().mkpath(path("locked")));
  // The inner folder has to be made before the outer one loses its search permission below.
  QVERIFY(QDir().mkpath(path("unsearchable/folder")));
  QVERIFY(QFile::setPermissions(path("locked"), {}));
  // Read and write without execute (0600): the names inside can be listed, but looking up anything
  // below fails with a permission error.
  QVERIFY(QFile::setPermissions(path("unsearchable"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void LinuxDesktopServicesTests::cleanupTestCase() {
  // So that the tree can be removed.
  QFile::setPermissions(path("unsearchable"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // "locked" needs no repair before removal: it is empty, and deleting an empty folder takes
  // permission on its parent only.
  if (bus_.state() == QProcess::NotRunning) return;
  bus_.kill();
  bus_.waitForFinished();
}

// Runs before each test function and each data row, so a key that a row does not write is absent.
void LinuxDesktopServicesTests::init() { appSettings().clear(); }

void LinuxDesktopServicesTests::defaultsRoundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<BookmarkMap>("map");
  // Empty bytes and an empty map are stored values and must come back as such, not as "no value".
  QTest::newRow("empty") << QByteArray() << BookmarkMap{};
  QTest::newRow("text") << QByteArray("[{\"path\":\"/Library\"}]") << BookmarkMap{{"/Library", "/Library"}};
  // The explicit lengths keep the zero bytes, which would otherwise end the literals at once. The
  // rest has a meaning in a settings file or key: "=", a line break, "[" and "/". Both must
  // survive as plain content.
  QTest::newRow("any bytes, any paths")
      << QByteArray("\0\x01\xff=\n", 5)
      << BookmarkMap{{QString::fromUtf8("/Users/ü/Plug Ins"), QByteArray("\0\xfe", 2)}, {"/a=b/[c]", QByteArray()}};
}

void LinuxDesktopServicesTests::defaultsRoundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(BookmarkMap, map);
  services_.settings.setData("scanRoots", bytes);
  services_.settings.setBookmarkMap("folderBookmarks", map);
  // Comparing optionals tells a missing key from stored empty bytes.
  QCOMPARE(services_.settings.data("scanRoots"), std::optional(bytes));
  QCOMPARE(services_.settings.bookmarkMap("folderBookmarks"), std::optional(map));
  // A second instance reads the same place.
  QCOMPARE(orvane::QtSettingsStore().data("scanRoots"), std::optional(bytes));
}

void LinuxDesktopServicesTests::defaultsAreWrittenToTheAppsSettingsFile() {
  services_.settings.setData("scanRoots", "roots");
  services_.settings.setBookmarkMap("folderBookmarks", {{"/Library", "/Library"}});
  // On disk at once, so another process (the next run) reads it.
  QFile file(home_.filePath("config/Orvane/Orvane.conf"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  // The leading line break ties each name to the start of a line. It matches the first key too,
  // because a section header comes before it.
  QVERIFY2(content.contains("\nscanRoots=") && content.contains("\nfolderBookmarks="), content.constData());
}

// A settings folder and file this user may not write (only an unprivileged user is stopped):
// saving fails silently, and the next run still reads what was stored before.
void LinuxDesktopServicesTests::defaultsThatCannotBeWrittenLeaveTheStoredOnes() {
  // Root passes the mode bits set below, so the writes would succeed and the test would prove
  // nothing.
  ORVANE_RUN_UNPRIVILEGED();
  services_.settings.setData("scanRoots", "before");
  const QString folder = home_.filePath("config/Orvane");
  const QString file = folder + "/Orvane.conf";
  QFile stored(file);
  QVERIFY(stored.open(QIODevice::ReadOnly));
  const QByteArray before = stored.readAll();
  stored.close();
  // Makes sure that the value to be preserved reached the file; @ByteArray(...) is how QSettings
  // writes bytes.
  QVERIFY(before.contains("scanRoots=@ByteArray(before)"));
  const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
  QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
  // Both modes are needed: the read-only file stops writing in place, the read-only folder stops a
  // new file from being created and renamed over it.
  QVERIFY(QFile::setPermissions(folder, readable));
  // Runs also when a check returns early, so the content of the folder can be removed again.
  const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, readable | QFileDevice::WriteOwner); });

  services_.settings.setData("scanRoots", "after");
  services_.settings.setBookmarkMap("folderBookmarks", {{"/Library", "/Library"}});

  QVERIFY(stored.open(QIODevice::ReadOnly));
  QCOMPARE(stored.readAll(), before);
  // Hidden entries are listed too, so a leftover lock or temporary file would show up.
  QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Orvane.conf"});
}

void LinuxDesktopServicesTests::wrongTypeGivesNoValue_data() {
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<bool>("isBytes");
  QTest::addColumn<bool>("isMapOfBytes");
  QTest::newRow("nothing") << QVariant() << false << false;
  // QVariant turns text or a number into bytes on request, so this row and the next catch a store
  // that converts instead of checking the type.
  QTest::newRow("text") << QVariant(QStringLiteral("/Library")) << false << false;
  QTest::newRow("number") << QVariant(42) << false << false;
  QTest::newRow("list of text") << QVariant(QStringList{"/Library"}) << false << false;
  QTest::newRow("bytes") << QVariant(QByteArray("/Library")) << true << false;
  QTest::newRow("map of bytes") << QVariant(QVariantMap{{"/Library", QByteArray("/Library")}}) << false << true;
  // One value of the wrong type voids the whole map; the good entry is not returned on its own.
  QTest::newRow("map with a text value")
      << QVariant(QVariantMap{{"/Library", QByteArray("/Library")}, {"/Other", QStringLiteral("/Other")}}) << false << false;
  QTest::newRow("hash of bytes") << QVariant(QVariantHash{{"/Library", QByteArray("/Library")}}) << false << false;
}

void LinuxDesktopServicesTests::wrongTypeGivesNoValue() {
  QFETCH(QVariant, stored);
  QFETCH(bool, isBytes);
  QFETCH(bool, isMapOfBytes);
  // The "nothing" row writes no key at all. The others bypass the services, which could not store
  // these wrong types themselves.
  if (stored.isValid()) appSettings().setValue("value", stored);

  QCOMPARE(services_.settings.data("value").has_value(), isBytes);
  QCOMPARE(services_.settings.bookmarkMap("value").has_value(), isMapOfBytes);
  // The dereferences are guarded by the comparisons above, which leave the function when a value
  // is missing.
  if (isBytes) QCOMPARE(*services_.settings.data("value"), stored.toByteArray());
  if (isMapOfBytes) QCOMPARE(*services_.settings.bookmarkMap("value"), (BookmarkMap{{"/Library", "/Library"}}));
}

void LinuxDesktopServicesTests::bookmarkIsThePath_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<std::optional<QByteArray>>("bytes");
  QTest::newRow("absolute") << "/Library/Audio/Plug-Ins" << std::optional<QByteArray>("/Library/Audio/Plug-Ins");
  QTest::newRow("non-ASCII, UTF-8") << QString::fromUtf8("/Users/ü/Plug Ins")
                                    << std::optional<QByteArray>("/Users/\xc3\xbc/Plug Ins");
  // A path that does not start at the root gives no bookmark, and neither does an empty one.
  QTest::newRow("relative") << "Plug-Ins" << std::optional<QByteArray>();
  QTest::newRow("empty") << "" << std::optional<QByteArray>();
}

void LinuxDesktopServicesTests::bookmarkIsThePath() {
  QFETCH(QString, folder);
  QFETCH(std::optional<QByteArray>, bytes);
  QCOMPARE(services_.folderPermissions.createBookmark(folder), bytes);
}

void LinuxDesktopServicesTests::resolvingGivesThePathBack_data() {
  QTest::addColumn<QString>("relative");
  QTest::addColumn<bool>("isStale");
  QTest::newRow("folder") << "folder" << false;
  // The path of the link itself comes back, not that of the folder it leads to.
  QTest::newRow("link to a folder") << "link to folder" << false;
  // Creating the bookmark must work although nothing is there; only resolving looks at the disk
  // and reports it as stale.
  QTest::newRow("gone") << "missing" << true;
  QTest::newRow("a file now") << "file" << true;
}

void LinuxDesktopServicesTests::resolvingGivesThePathBack() {
  QFETCH(QString, relative);
  QFETCH(bool, isStale);
  const std::optional<QByteArray> bytes = services_.folderPermissions.createBookmark(path(relative));
  QVERIFY(bytes);
  const std::optional<orvane::ResolvedBookmark> resolved = services_.folderPermissions.resolveBookmark(*bytes);
  QVERIFY(resolved);
  QCOMPARE(resolved->path, path(relative));
  QCOMPARE(resolved->isStale, isStale);
}

void LinuxDesktopServicesTests::startAccessingAnswersWhetherTheFolderLists_data() {
  QTest::addColumn<QString>("relative");
  QTest::addColumn<bool>("canList");
  QTest::addColumn<bool>("needsPermissions"); // only an unprivileged user is stopped by it
  QTest::newRow("folder") << "folder" << true << false;
  QTest::newRow("link to a folder") << "link to folder" << true << false;
  QTest::newRow("missing") << "missing" << false << false;
  QTest::newRow("a file") << "file" << false << false;
  QTest::newRow("below a file") << "file/folder" << false << false;
  QTest::newRow("dangling link") << "dangling link" << false << false;
  QTest::newRow("a folder this user may not list") << "locked" << false << true;
  QTest::newRow("below a folder this user may not search") << "unsearchable/folder" << false << true;
}

void LinuxDesktopServicesTests::startAccessingAnswersWhetherTheFolderLists() {
  QFETCH(QString, relative);
  QFETCH(bool, canList);
  QFETCH(bool, needsPermissions);
  if (needsPermissions) ORVANE_RUN_UNPRIVILEGED();
  QCOMPARE(services_.folderPermissions.startAccessing(path(relative)), canList);
  // Also reached after a refusal, so stopping must cope with a folder for which access never
  // started.
  services_.folderPermissions.stopAccessing(path(relative));
}

void LinuxDesktopServicesTests::fileExists_data() {
  QTest::addColumn<QString>("relative");
  QTest::addColumn<bool>("exists");
  QTest::addColumn<bool>("needsPermissions"); // only an unprivileged user is stopped by it
  QTest::newRow("folder") << "folder" << true << false;
  QTest::newRow("file") << "file" << true << false;
  QTest::newRow("link to a file") << "link to file" << true << false;
  QTest::newRow("missing") << "missing" << false << false;
  QTest::newRow("below a missing folder") << "missing/folder" << false << false;
  QTest::newRow("below a file") << "file/folder" << false << false;
  // Existence follows links: the link is there, but its target is not.
  QTest::newRow("dangling link") << "dangling link" << false << false;
  // Looking up "locked" needs search permission on its parent only, so its own mode does not hide
  // it.
  QTest::newRow("a folder this user may not list") << "locked" << true << true;
  // It may be there: the scan says it could not read it, instead of passing over it as missing.
  QTest::newRow("below a folder this user may not search") << "unsearchable/folder" << true << true;
  // The lookup ends with the same permission error whether or not the entry is there, so both rows
  // must answer true.
  QTest::newRow("missing below a folder this user may not search") << "unsearchable/missing" << true << true;
}

void LinuxDesktopServicesTests::fileExists() {
  QFETCH(QString, relative);
  QFETCH(bool, exists);
  QFETCH(bool, needsPermissions);
  if (needsPermissions) ORVANE_RUN_UNPRIVILEGED();
  QCOMPARE(services_.fileManager.exists(path(relative)), exists);
}

void LinuxDesktopServicesTests::writeReplacesTheFileAtOnce_data() {
  QTest::addColumn<std::optional<QByteArray>>("before");
  QTest::newRow("new file") << std::optional<QByteArray>();
  // Longer than the new content, so old bytes would remain at the end if the file were overwritten
  // without being cut.
  QTest::newRow("over a longer file") << std::optional<QByteArray>(QByteArray(10000, 'x'));
}

void LinuxDesktopServicesTests::writeReplacesTheFileAtOnce() {
  QFETCH(std::optional<QByteArray>, before);
  QTemporaryDir folder;
  const QString target = folder.filePath("orvane-2026-09-01.csv");
  if (before) {
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(*before);
  }
  // Fixes the mode expected below: 0666 without 022 is 0644, which others may read. Under a
  // stricter mask such as 077 that check would fail. The mask belongs to the whole process, hence
  // the guard.
  const mode_t oldMask = ::umask(022);
  const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });

  const QByteArray csv = QString::fromUtf8("Name,Vendor\nü,\"a, b\"\n").toUtf8();
  // No value means success; a failure would give its description.
  QCOMPARE(services_.fileManager.writeAtomically(target, csv), std::nullopt);

  QFile written(target);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), csv);
  // No temporary file left beside it, and not the temporary file's private mode.
  QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{"orvane-2026-09-01.csv"});
  QVERIFY(written.permissions() & QFileDevice::ReadOther);
}

void LinuxDesktopServicesTests::writeFailureGivesThePlatformsDescription_data() {
  QTest::addColumn<QString>("relative");
  QTest::addColumn<int>("error");
  QTest::addColumn<bool>("needsPermissions"); // only an unprivileged user is stopped by it
  QTest::newRow("missing folder") << "missing/list.csv" << ENOENT << false;
  QTest::newRow("a file where a folder should be") << "file/list.csv" << ENOTDIR << false;
  QTest::newRow("a folder without write permission") << "locked/list.csv" << EACCES << true;
}

void LinuxDesktopServicesTests::writeFailureGivesThePlatformsDescription() {
  QFETCH(QString, relative);
  QFETCH(int, error);
  QFETCH(bool, needsPermissions);
  if (needsPermissions) ORVANE_RUN_UNPRIVILEGED();
  QCOMPARE(services_.fileManager.writeAtomically(path(relative), "Name\n"), std::optional(platformError(error)));
  // A failed write must not leave a partial file at the target.
  QVERIFY(!QFileInfo::exists(path(relative)));
}

void LinuxDesktopServicesTests::clipboardHoldsExactlyThePlainText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("before");
  // Probes for a clipboard that can be read back, since some platform plugins have none.
  if (clipboard->text() != "before") QSKIP("this platform has no clipboard to read back");

  const QString report = QString::fromUtf8("Orvane — 2 plugins\n\nLOST\n  Foo · VST2\n");
  services_.clipboard.setText(report);
  QCOMPARE(clipboard->text(), report);
  // Plain text must be the only format, so a paste target is offered no rich variant.
  QCOMPARE(clipboard->mimeData()->formats(), QStringList{"text/plain"});
}

void LinuxDesktopServicesTests::panelsNeedAWidgetsApplication() {
  // This suite runs on a QGuiApplication, where a file dialog would crash: the panels answer as
  // cancelled instead.
  QCOMPARE(services_.panels.chooseFolder({"Choose", "Add a folder that holds plugins", "/"}), std::nullopt);
  QCOMPARE(services_.panels.chooseCsvSaveLocation("orvane-2026-09-01.csv"), std::nullopt);
}

void LinuxDesktopServicesTests::revealAsksTheFileManager() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  FakeFileManager fileManager;
  // A connection of its own makes the fake a separate peer on the bus, and it can be closed
  // without touching the shared session connection.
  QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "file manager");
  // Closing the connection also gives up the service name, which revealFallsBackToTheFolder needs
  // to be free.
  const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("file manager"); });
  QVERIFY(connection.registerService("org.freedesktop.FileManager1"));
  QVERIFY(connection.registerObject("/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", &fileManager,
                                    QDBusConnection::ExportAllSlots));
  QSignalSpy shown(&fileManager, &FakeFileManager::shown);

  services_.fileManager.reveal(revealedFile);
  // The wait runs the event loop, in which the call arrives at the fake's slot.
  QVERIFY(shown.wait());
  // The path is encoded as UTF-8 and escaped: the space becomes %20, "ü" becomes %C3%BC and "#"
  // becomes %23, which would otherwise start a fragment. The slashes stay.
  QCOMPARE(shown.first().at(0).toStringList(), QStringList{"file:///Volumes/Sounds/a%20b/%C3%BC%231.csv"});
  QCOMPARE(shown.first().at(1).toString(), QString(""));
}

void LinuxDesktopServicesTests::revealFallsBackToTheFolder() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  UrlOpener opener;
  QDesktopServices::setUrlHandler("file", &opener, "open");
  // Declared after the opener, so the handler is removed before the object it points to is
  // destroyed.
  const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
  QSignalSpy opened(&opener, &UrlOpener::opened);

  // Nothing on this bus owns the file manager's name.
  services_.fileManager.reveal(revealedFile);
  // wait() counts only signals that arrive after it starts, so the fallback has to come from the
  // event loop and not from within reveal() itself.
  QVERIFY(opened.wait());
  // The folder that holds the file is opened, not the file, which could start another application.
  QCOMPARE(opened.first().at(0).toUrl(), QUrl::fromLocalFile("/Volumes/Sounds/a b"));
}

// Without Qt Widgets in the build this macro creates a QGuiApplication, which
// panelsNeedAWidgetsApplication depends on; linking Widgets would turn it into a QApplication.
QTEST_MAIN(LinuxDesktopServicesTests)
#include "LinuxDesktopServicesTests.moc"
