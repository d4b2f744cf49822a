/*
 * Finds out whether the desktop asks for reduced motion and high contrast, and reports it from a
 * background thread. Each setting has two sources, the freedesktop appearance group and GNOME's
 * own keys, and an empty optional means that the source gave no usable answer. A read asks the
 * settings portal over D-Bus; for the GNOME keys, the gsettings tool is the fallback. Later
 * changes update a single source, and look() merges them again. The reader owns the thread and the
 * watcher on it, and passes on each look the watcher sends.
 */
#include "Platform/Linux/DesktopLookSettings.h"

#include "Platform/Linux/DesktopLookWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

namespace orvane {

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString reducedMotion = QStringLiteral("reduced-motion");
const QString contrast = QStringLiteral("contrast");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimations = QStringLiteral("enable-animations");
const QString gnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString highContrast = QStringLiteral("high-contrast");

// Checks the type instead of converting: an unsigned 1 gives no value here, though toBool() alone
// would make it true.
std::optional<bool> asBoolean(const QVariant& value) {
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
}

// Turns "animations enabled" into "motion reduced": true becomes false, while no answer stays no
// answer.
std::optional<bool> negated(std::optional<bool> value) {
  if (!value) return std::nullopt;
  return !*value;
}

} // namespace

// The choice goes by whether the appearance source answered, not by what it said: an appearance
// answer of false wins over a GNOME answer of true.
DesktopLook DesktopLookSources::look() const {
  return {appearanceReducesMotion ? appearanceReducesMotion : gnomeReducesMotion,
          appearanceHasHighContrast ? appearanceHasHighContrast : gnomeHasHighContrast};
}

namespace DesktopLookSettings {

namespace {

// Bounds each wait separately, so reading one key through several steps can take longer than this.
constexpr int timeoutMilliseconds = 1000;

QDBusMessage askPortal(const QString& method, const QString& group, const QString& key) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), method);
  call << group << key;
  return QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMilliseconds);
}

} // namespace

std::optional<bool> fromGsettings(QByteArrayView printed) {
  // gsettings ends its output with a newline, which would make both comparisons fail.
  const QByteArrayView word = printed.trimmed();
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

// 0 counts as an answer and keeps the GNOME key from being consulted; 2 or a value of another type
// gives none, which lets that key decide.
std::optional<bool> fromAppearance(const QVariant& value) {
  if (value.typeId() != QMetaType::UInt) return std::nullopt;
  switch (value.toUInt()) {
  case 0: return false;
  case 1: return true;
  default: return std::nullopt;
  }
}

std::optional<bool> readFromPortal(const QString& group, const QString& key) {
  const std::optional<QVariant> value = readValueFromPortal(group, key);
  if (!value) return std::nullopt;
  return asBoolean(*value);
}

std::optional<QVariant> readValueFromPortal(const QString& group, const QString& key) {
  if (!QDBusConnection::sessionBus().isConnected()) return std::nullopt;
  QDBusMessage reply = askPortal(QStringLiteral("ReadOne"), group, key);
  // Portals before version 2 of the interface know only Read, which wraps the value once more.
  if (reply.type() == QDBusMessage::ErrorMessage &&
      reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
    reply = askPortal(QStringLiteral("Read"), group, key);
  }
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  // ReadOne answers a variant, Read a variant in a variant.
  QVariant value = reply.arguments().constFirst();
  // Stops at the first value that is not a wrapper, so the same loop serves both methods: one
  // round for ReadOne, two for Read.
  for (int depth = 0; depth < 2 && value.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
    value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

std::optional<bool> readFromGsettings(const QString& schema, const QString& key) {
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty()) return std::nullopt;
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(gsettings, {QStringLiteral("get"), schema, key});
  // A desktop without a settings daemon can hang here; a second is plenty for a local read.
  if (!process.waitForFinished(timeoutMilliseconds)) {
    // Also reached when the tool could not be started; there is then nothing to kill.
    process.kill();
    // Collects the killed process before the QProcess object is destroyed.
    process.waitForFinished(timeoutMilliseconds);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return fromGsettings(process.readAllStandardOutput());
}

std::optional<bool> read(const QString& schema, const QString& key) {
  // Tests for an answer, not for true: a portal answer of false returns here without starting
  // gsettings.
  if (const std::optional<bool> answer = readFromPortal(schema, key)) return answer;
  return readFromGsettings(schema, key);
}

DesktopLookSources readDesktopLookSources() {
  DesktopLookSources sources;
  if (const std::optional<QVariant> value = readValueFromPortal(appearance, reducedMotion))
    sources.appearanceReducesMotion = fromAppearance(*value);
  if (const std::optional<QVariant> value = readValueFromPortal(appearance, contrast))
    sources.appearanceHasHighContrast = fromAppearance(*value);
  // GNOME's keys only where the freedesktop ones say nothing: each costs a read.
  if (!sources.appearanceReducesMotion) sources.gnomeReducesMotion = negated(read(gnomeInterface, enableAnimations));
  if (!sources.appearanceHasHighContrast) sources.gnomeHasHighContrast = read(gnomeA11y, highContrast);
  return sources;
}

DesktopLook readDesktopLook() { return readDesktopLookSources().look(); }

// True means the key is one of the four followed here, not that look() has changed. A value of the
// wrong type empties its source, so look() falls back to what the other one last held; nothing is
// read anew.
bool takeSettingChange(DesktopLookSources& sources, const QString& group, const QString& key, const QVariant& value) {
  if (group == appearance && key == reducedMotion) {
    sources.appearanceReducesMotion = fromAppearance(value);
  } else if (group == appearance && key == contrast) {
    sources.appearanceHasHighContrast = fromAppearance(value);
  } else if (group == gnomeInterface && key == enableAnimations) {
    sources.gnomeReducesMotion = negated(asBoolean(value));
  } else if (group == gnomeA11y && key == highContrast) {
    sources.gnomeHasHighContrast = asBoolean(value);
  } else {
    return false;
  }
  return true;
}

} // namespace DesktopLookSettings

DesktopLookReader::DesktopLookReader(QObject* parent) : QObject(parent) {}

DesktopLookReader::~DesktopLookReader() {
  if (!thread_) return;
  // quit() takes effect only once the slot running on the thread returns, so wait() blocks until
  // then. The members must not be destroyed while the thread still runs.
  thread_->quit();
  thread_->wait();
}

// A second call does nothing. The watcher moves to the thread before it starts, so begin() runs
// there and whatever it waits for does not hold up the caller.
void DesktopLookReader::start() {
  if (thread_) return;
  qRegisterMetaType<DesktopLook>();
  thread_ = std::make_unique<QThread>();
  watcher_ = std::make_unique<DesktopLookWatcher>();
  watcher_->moveToThread(thread_.get());
  connect(thread_.get(), &QThread::started, watcher_.get(), &DesktopLookWatcher::begin);
  // Queued to this object's thread; dropped with this object, whose destructor ends the thread
  // first.
  connect(watcher_.get(), &DesktopLookWatcher::looked, this, [this](const DesktopLook& look) { emit answered(look); });
  thread_->start(QThread::LowPriority);
}

} // namespace orvane
