/*
 * Checks how the desktop's wish for less motion and less transparency is read from the settings
 * portal, from the gsettings tool and from the portal's change signals. The setup replaces both
 * sources: a script found first on the PATH plays gsettings, and a fake portal answers on a
 * private session bus. A test plants its values, registers the portal if it needs one, and then
 * reads. Blocking portal reads run on a worker thread, because the fake answers on the main one.
 * Tests that need the bus are skipped when it could not be started.
 */
#include "Platform/Linux/DesktopLookSettings.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

using orvane::DesktopLook;
using orvane::DesktopLookReader;
namespace Settings = orvane::DesktopLookSettings;

// The data columns below hold this type, and QtTest keeps column values by their meta type.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QString interfaceSchema = QStringLiteral("org.gnome.desktop.interface");
const QString a11ySchema = QStringLiteral("org.gnome.desktop.a11y.interface");
// Runs opposite to the result: true here means that motion is not reduced.
const QString animations = QStringLiteral("enable-animations");
// A Boolean that feeds reducesTransparency, since a user who wants high contrast gets opaque
// surfaces.
const QString highContrast = QStringLiteral("high-contrast");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
// This key and `contrast` hold unsigned numbers, while the two GNOME keys above hold Booleans.
const QString reducedMotion = QStringLiteral("reduced-motion");
const QString contrast = QStringLiteral("contrast");

// Runs a blocking read on a thread of its own while this thread serves the fake portal.
std::optional<bool> offTheMainThread(const std::function<std::optional<bool>()>& read) {
  std::optional<bool> answer;
  // Captures locals by reference, which holds because the function does not return before the
  // thread has ended.
  std::unique_ptr<QThread> worker(QThread::create([&] { answer = read(); }));
  QSignalSpy finished(worker.get(), &QThread::finished);
  worker->start();
  // Ends the process. Returning instead would destroy a running QThread and leave the read writing
  // to a variable that is gone. The wait itself spins the event loop in which the portal's slots
  // are called; blocking in QThread::wait() alone would leave the read without its answer.
  if (!finished.wait(10000)) qFatal("a read did not end");
  // The signal comes just before the thread is really over, and destroying a QThread that still
  // runs is fatal.
  worker->wait();
  return answer;
}

} // namespace

// Stands in for the desktop portal's Settings interface on the test's own session bus.
class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
  QMap<QString, QVariant> values; ///< by "group key"
  bool knowsReadOne = true;       ///< false: a portal older than version 2 of the interface

public slots:
  // The slots are exported under their C++ names, so the capitals belong to the D-Bus method names
  // and must stay.
  QDBusVariant ReadOne(const QString& group, const QString& key) {
    if (!knowsReadOne) {
      // Once an error reply is sent, QtDBus does not send the return value as well, so the empty
      // variant below never reaches the caller.
      sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
      return {};
    }
    return lookUp(group, key);
  }
  // The old method wraps the value in one more variant.
  QDBusVariant Read(const QString& group, const QString& key) {
    const QDBusVariant value = lookUp(group, key);
    // A stored false leaves as a variant holding a variant holding false, so the reader has to
    // unwrap twice. After a failed lookUp() the error has already gone out and this value is not
    // sent.
    return QDBusVariant(QVariant::fromValue(value));
  }

private:
  QDBusVariant lookUp(const QString& group, const QString& key) {
    // One flat map serves all groups: the key is "org.gnome.desktop.interface enable-animations",
    // for example. Neither part contains a space, so two pairs cannot collide.
    const auto found = values.constFind(group + ' ' + key);
    if (found == values.cend()) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found"));
      return {};
    }
    return QDBusVariant(*found);
  }
};

class DesktopLookSettingsTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void gsettingsOutput_data();
  void gsettingsOutput();
  void gsettingsAnswers_data();
  void gsettingsAnswers();
  void aHangingGsettingsIsGivenUpOnAfterASecond();

  void portalAnswers_data();
  void portalAnswers();
  void noPortalSaysNothing();

  void thePortalComesFirstAndGsettingsFillsIn();
  void theReaderAnswersOnItsOwnThread();

  void appearanceValues_data();
  void appearanceValues();
  void theFreedesktopKeysComeBeforeGnomes();
  void settingChanges_data();
  void settingChanges();
  void theReaderFollowsThePortalsChanges();

private:
  void emitSettingChanged(const QString& group, const QString& key, const QVariant& value);
  void answerInGsettings(const QString& schema, const QString& key, const QByteArray& printed);
  bool registerPortal();

  QTemporaryDir tools_;
  QProcess bus_;
  // Stays false when dbus-daemon is missing or the connection fails. Tests that need the portal
  // then skip themselves instead of failing.
  bool hasBus_ = false;
  FakePortal portal_;
};

void DesktopLookSettingsTests::initTestCase() {
  QVERIFY(tools_.isValid());
  // A gsettings of our own, first on the PATH: it prints the file answers/<schema> <key>, and
  // says there is no such key when that file is missing; "hang" makes it hang.
  QVERIFY(QDir(tools_.path()).mkpath("answers"));
  QFile script(tools_.filePath("gsettings"));
  QVERIFY(script.open(QIODevice::WriteOnly));
  // Called as "gsettings get <schema> <key>", so $2 and $3 make up the file name. For "hang", exec
  // replaces the shell with sleep, so that killing the started process ends the sleep too and
  // leaves no child behind.
  script.write("#!/bin/sh\n"
               "answer=\"$(dirname \"$0\")/answers/$2 $3\"\n"
               "[ \"$1\" = get ] && [ -f \"$answer\" ] || { echo \"No such key \\\"$3\\\"\" >&2; exit 1; }\n"
               "grep -qx hang \"$answer\" && exec sleep 30\n"
               "cat \"$answer\"\n");
  // Flushes the text, and has to come before the first run: Linux refuses to execute a file that
  // is still open for writing.
  script.close();
  // Without the execute permission the PATH lookup would pass over the script and could reach an
  // installed gsettings, with the real user's settings.
  QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  // Put in front of the old PATH and not in its place, because the script needs dirname, grep,
  // sleep and cat, and dbus-daemon is looked up there as well.
  qputenv("PATH", QFile::encodeName(tools_.path()) + ':' + qgetenv("PATH"));

  // A private session bus, before anything connects to the session bus.
  bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
  if (bus_.waitForStarted() && bus_.waitForReadyRead()) {
    const QByteArray address = bus_.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // The first use of sessionBus() makes a connection that Qt keeps for the whole process, so the
    // address has to be in the environment before this line.
    hasBus_ = !address.isEmpty() && QDBusConnection::sessionBus().isConnected();
  }
}

void DesktopLookSettingsTests::cleanupTestCase() {
  if (bus_.state() == QProcess::NotRunning) return;
  bus_.kill();
  bus_.waitForFinished();
}

void DesktopLookSettingsTests::init() {
  // One portal object serves all tests and data rows, so what an earlier one planted is taken back
  // here.
  portal_.values.clear();
  portal_.knowsReadOne = true;
}

void DesktopLookSettingsTests::cleanup() {
  // Drops the connection made by registerPortal(), and the service name with it. The next test
  // starts without a portal, which noPortalSaysNothing relies on.
  QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
  QDir answers(tools_.filePath("answers"));
  // With its answer file gone, a key is unknown to the script again.
  for (const QString& name : answers.entryList(QDir::Files)) answers.remove(name);
}

void DesktopLookSettingsTests::answerInGsettings(const QString& schema, const QString& key, const QByteArray& printed) {
  QFile answer(tools_.filePath("answers/" + schema + ' ' + key));
  QVERIFY(answer.open(QIODevice::WriteOnly));
  // Closed, and so written out, when `answer` goes out of scope, before the script can be asked
  // for it.
  answer.write(printed);
}

bool DesktopLookSettingsTests::registerPortal() {
  // A second connection beside the process-wide one, so requests travel through the daemon as they
  // would to another program. Its name, "portal", is how cleanup() and emitSettingChanged() find
  // it again.
  QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
  return connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
         connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal_,
                                   QDBusConnection::ExportAllSlots);
}

void DesktopLookSettingsTests::gsettingsOutput_data() {
  QTest::addColumn<QByteArray>("printed");
  QTest::addColumn<std::optional<bool>>("expected");

  QTest::newRow("true") << QByteArray("true\n") << std::optional<bool>(true);
  QTest::newRow("false") << QByteArray("false\n") << std::optional<bool>(false);
  QTest::newRow("without the line feed") << QByteArray("false") << std::optional<bool>(false);
  QTest::newRow("nothing") << QByteArray() << std::optional<bool>();
  // The number is not taken for false: only the printed Booleans count.
  QTest::newRow("a number") << QByteArray("uint32 0\n") << std::optional<bool>();
  QTest::newRow("an error text") << QByteArray("No such key\n") << std::optional<bool>();
}

void DesktopLookSettingsTests::gsettingsOutput() {
  QFETCH(QByteArray, printed);
  QFETCH(std::optional<bool>, expected);
  QCOMPARE(Settings::fromGsettings(printed), expected);
}

void DesktopLookSettingsTests::gsettingsAnswers_data() {
  QTest::addColumn<QByteArray>("printed"); // empty: no such key
  QTest::addColumn<std::optional<bool>>("expected");
  QTest::newRow("true") << QByteArray("true\n") << std::optional<bool>(true);
  QTest::newRow("false") << QByteArray("false\n") << std::optional<bool>(false);
  QTest::newRow("not a Boolean") << QByteArray("'default'\n") << std::optional<bool>();
  QTest::newRow("no such key") << QByteArray() << std::optional<bool>();
}

void DesktopLookSettingsTests::gsettingsAnswers() {
  QFETCH(QByteArray, printed);
  QFETCH(std::optional<bool>, expected);
  // An empty column writes no file, so the script exits with 1. An empty file would be another
  // case: exit code 0 and no output.
  if (!printed.isEmpty()) answerInGsettings(interfaceSchema, animations, printed);
  QCOMPARE(Settings::readFromGsettings(interfaceSchema, animations), expected);
}

void DesktopLookSettingsTests::aHangingGsettingsIsGivenUpOnAfterASecond() {
  answerInGsettings(interfaceSchema, animations, "hang\n");
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(Settings::readFromGsettings(interfaceSchema, animations), std::optional<bool>());
  // The script sleeps for 30 seconds. A limit of 5 leaves room for a slow machine, yet can only be
  // met if the read gave up on the process.
  QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void DesktopLookSettingsTests::portalAnswers_data() {
  QTest::addColumn<QVariant>("stored"); // invalid: the portal does not know the key
  QTest::addColumn<bool>("knowsReadOne");
  QTest::addColumn<std::optional<bool>>("expected");
  QTest::newRow("true") << QVariant(true) << true << std::optional<bool>(true);
  QTest::newRow("false") << QVariant(false) << true << std::optional<bool>(false);
  // ReadOne fails with UnknownMethod, so the value has to come through Read and out of its second
  // variant to give the same false.
  QTest::newRow("an old portal, through Read") << QVariant(false) << false << std::optional<bool>(false);
  // The text "true" is not converted: the variant has to hold a Boolean.
  QTest::newRow("not a Boolean") << QVariant(QStringLiteral("true")) << true << std::optional<bool>();
  QTest::newRow("a key it does not know") << QVariant() << true << std::optional<bool>();
}

void DesktopLookSettingsTests::portalAnswers() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  QFETCH(QVariant, stored);
  QFETCH(bool, knowsReadOne);
  QFETCH(std::optional<bool>, expected);
  // An invalid column plants nothing, so lookUp() answers with the NotFound error.
  if (stored.isValid()) portal_.values.insert(interfaceSchema + ' ' + animations, stored);
  portal_.knowsReadOne = knowsReadOne;
  // Before the read starts: the worker's call needs an owner of the service name on the bus.
  QVERIFY(registerPortal());
  QCOMPARE(offTheMainThread([] { return Settings::readFromPortal(interfaceSchema, animations); }), expected);
}

void DesktopLookSettingsTests::noPortalSaysNothing() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  // registerPortal() is not called, so the service name has no owner on the private bus. The
  // failed call has to end as no value, and not as false.
  QCOMPARE(offTheMainThread([] { return Settings::readFromPortal(interfaceSchema, animations); }),
           std::optional<bool>());
}

void DesktopLookSettingsTests::thePortalComesFirstAndGsettingsFillsIn() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  // The portal says animations are off and knows nothing of the contrast; gsettings says the
  // opposite of the one and knows the other.
  portal_.values.insert(interfaceSchema + ' ' + animations, false);
  QVERIFY(registerPortal());
  answerInGsettings(interfaceSchema, animations, "true\n");
  answerInGsettings(a11ySchema, highContrast, "true\n");

  DesktopLook look;
  // The helper wants an optional back, so an empty one is returned and the look itself leaves
  // through the capture.
  offTheMainThread([&look] {
    look = Settings::readDesktopLook();
    return std::optional<bool>();
  });
  // Tells the sources apart: the portal's false for animations means reduced motion, while the
  // "true" in gsettings would have given false here.
  QCOMPARE(look.reducesMotion, std::optional<bool>(true));
  // The portal knows neither contrast key, so this can only come from the "true" in gsettings.
  QCOMPARE(look.reducesTransparency, std::optional<bool>(true));
}

void DesktopLookSettingsTests::theReaderAnswersOnItsOwnThread() {
  // Only gsettings is given an answer and no portal is registered, so this test needs no check for
  // the bus.
  answerInGsettings(interfaceSchema, animations, "true\n");
  DesktopLookReader reader;
  std::optional<DesktopLook> answer;
  QThread* answeredOn = nullptr;
  // `this` is the context object: the slot runs in its thread, and the connection ends with it.
  connect(&reader, &DesktopLookReader::answered, this, [&](const DesktopLook& look) {
    answer = look;
    answeredOn = QThread::currentThread();
  });
  reader.start();
  reader.start(); // a second start reads nothing more
  QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
  QCOMPARE(answeredOn, QThread::currentThread());
  QCOMPARE(answer->reducesMotion, std::optional<bool>(false));
  // No file answers for high contrast, and an unknown setting stays without a value instead of
  // becoming false.
  QCOMPARE(answer->reducesTransparency, std::optional<bool>());
}

void DesktopLookSettingsTests::emitSettingChanged(const QString& group, const QString& key, const QVariant& value) {
  QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                   QStringLiteral("org.freedesktop.portal.Settings"),
                                                   QStringLiteral("SettingChanged"));
  // The value is wrapped so that the signal carries two strings and a variant, the signature the
  // portal interface gives SettingChanged.
  message << group << key << QVariant::fromValue(QDBusVariant(value));
  // Sent over the connection that owns the portal's name, so a listener that matches on that
  // service accepts it. The test therefore has to call registerPortal() first.
  QVERIFY(QDBusConnection(QStringLiteral("portal")).send(message));
}

void DesktopLookSettingsTests::appearanceValues_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<std::optional<bool>>("expected");
  QTest::newRow("1 asks for it") << QVariant(1u) << std::optional<bool>(true);
  QTest::newRow("0 is no wish") << QVariant(0u) << std::optional<bool>(false);
  QTest::newRow("a later value says nothing") << QVariant(2u) << std::optional<bool>();
  // The type is part of the rule: 1u and 1 hold the same number, but only the unsigned one is an
  // answer.
  QTest::newRow("a signed number says nothing") << QVariant(1) << std::optional<bool>();
  QTest::newRow("a Boolean says nothing") << QVariant(true) << std::optional<bool>();
  QTest::newRow("nothing") << QVariant() << std::optional<bool>();
}

void DesktopLookSettingsTests::appearanceValues() {
  QFETCH(QVariant, value);
  QFETCH(std::optional<bool>, expected);
  QCOMPARE(Settings::fromAppearance(value), expected);
}

void DesktopLookSettingsTests::theFreedesktopKeysComeBeforeGnomes() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  // The desktop asks for reduced motion and no higher contrast; GNOME's keys say otherwise.
  portal_.values.insert(appearance + ' ' + reducedMotion, 1u);
  portal_.values.insert(appearance + ' ' + contrast, 0u);
  // Planted in the portal and not in gsettings, so for motion both keys come from the same source
  // and the order of the keys alone decides. For contrast the opposing value comes from gsettings.
  portal_.values.insert(interfaceSchema + ' ' + animations, true);
  QVERIFY(registerPortal());
  answerInGsettings(a11ySchema, highContrast, "true\n");

  DesktopLook look;
  offTheMainThread([&look] {
    look = Settings::readDesktopLook();
    return std::optional<bool>();
  });
  // 1u asks for less motion, although enable-animations is true and would have given false.
  QCOMPARE(look.reducesMotion, std::optional<bool>(true));
  // 0u is an answer as well: it gives false and keeps gsettings' "true" for high contrast from
  // being used.
  QCOMPARE(look.reducesTransparency, std::optional<bool>(false));
}

void DesktopLookSettingsTests::settingChanges_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("isTaken");
  QTest::addColumn<std::optional<bool>>("reducesMotion");
  QTest::addColumn<std::optional<bool>>("reducesTransparency");

  // From GNOME saying animations on and no high contrast, nothing from the appearance keys.
  const std::optional<bool> on(true), off(false), none;
  // In the rows that set a valid value, one result turns on and the other stays off, which shows
  // that a change touches only its own setting.
  QTest::newRow("reduced motion asked for") << appearance << reducedMotion << QVariant(1u) << true << on << off;
  QTest::newRow("higher contrast asked for") << appearance << contrast << QVariant(1u) << true << off << on;
  QTest::newRow("GNOME's animations off") << interfaceSchema << animations << QVariant(false) << true << on << off;
  QTest::newRow("GNOME's high contrast on") << a11ySchema << highContrast << QVariant(true) << true << off << on;
  // The change is taken although its value is unusable: it replaces the false known before with no
  // value, so motion ends up unknown and not off.
  QTest::newRow("a value of the wrong type says nothing")
      << interfaceSchema << animations << QVariant(QStringLiteral("false")) << true << none << off;
  // The group is one that is followed but the key is not, so the change is turned down and both
  // results stay as they were.
  QTest::newRow("another key") << appearance << QStringLiteral("color-scheme") << QVariant(1u) << false << off << off;
}

void DesktopLookSettingsTests::settingChanges() {
  QFETCH(QString, group);
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(bool, isTaken);
  QFETCH(std::optional<bool>, reducesMotion);
  QFETCH(std::optional<bool>, reducesTransparency);

  orvane::DesktopLookSources sources;
  // The appearance fields are left unset, so look() falls back on these two until a change fills
  // one in.
  sources.gnomeReducesMotion = false;
  sources.gnomeHasHighContrast = false;
  QCOMPARE(Settings::takeSettingChange(sources, group, key, value), isTaken);
  QCOMPARE(sources.look().reducesMotion, reducesMotion);
  QCOMPARE(sources.look().reducesTransparency, reducesTransparency);
}

void DesktopLookSettingsTests::theReaderFollowsThePortalsChanges() {
  if (!hasBus_) QSKIP("no dbus-daemon for a private session bus");
  portal_.values.insert(appearance + ' ' + reducedMotion, 0u);
  QVERIFY(registerPortal());

  DesktopLookReader reader;
  QList<DesktopLook> answers;
  connect(&reader, &DesktopLookReader::answered, this, [&](const DesktopLook& look) { answers.append(look); });
  reader.start();
  // The first answer has to be in before a signal is sent, so that the reader is known to have
  // read the 0u planted above.
  QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10000);
  QCOMPARE(answers.last().reducesMotion, std::optional<bool>(false));

  // The user switches reduced motion on in the desktop's settings.
  emitSettingChanged(appearance, reducedMotion, 1u);
  // The portal's stored value is still 0u, so the new answer can only come from the value the
  // signal carried.
  QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 10000);
  QCOMPARE(answers.last().reducesMotion, std::optional<bool>(true));

  // GNOME's key changing under a freedesktop key that says something changes nothing; the next
  // change that does is the next answer.
  emitSettingChanged(interfaceSchema, animations, true);
  // Signals from one sender arrive in order, so the GNOME change is dealt with before this one.
  // Had it caused an answer, that would be the third, and the check for reduced transparency would
  // fail on it.
  emitSettingChanged(appearance, contrast, 1u);
  QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10000);
  // An answer holds the whole look and not just what changed: motion keeps the value from the
  // signal before.
  QCOMPARE(answers.last().reducesMotion, std::optional<bool>(true));
  QCOMPARE(answers.last().reducesTransparency, std::optional<bool>(true));
}

// Runs with QCoreApplication, so no display is needed; the event loop is enough for D-Bus and the
// signals.
QTEST_GUILESS_MAIN(DesktopLookSettingsTests)
#include "DesktopLookSettingsTests.moc"
