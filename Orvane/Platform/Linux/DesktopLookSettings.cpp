#include "Platform/Linux/DesktopLookSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

namespace orvane {

namespace DesktopLookSettings {

namespace {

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
  const QByteArrayView word = printed.trimmed();
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::optional<bool> readFromPortal(const QString& group, const QString& key) {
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
  for (int depth = 0; depth < 2 && value.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
    value = qvariant_cast<QDBusVariant>(value).variant();
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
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
    process.kill();
    process.waitForFinished(timeoutMilliseconds);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return fromGsettings(process.readAllStandardOutput());
}

std::optional<bool> read(const QString& schema, const QString& key) {
  if (const std::optional<bool> answer = readFromPortal(schema, key)) return answer;
  return readFromGsettings(schema, key);
}

DesktopLook readDesktopLook() {
  DesktopLook look;
  if (const std::optional<bool> animates =
          read(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")))
    look.reducesMotion = !*animates;
  look.reducesTransparency = read(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"));
  return look;
}

} // namespace DesktopLookSettings

DesktopLookReader::~DesktopLookReader() {
  if (thread_) thread_->wait();
}

void DesktopLookReader::start() {
  if (thread_) return;
  thread_.reset(QThread::create([this] {
    const DesktopLook look = DesktopLookSettings::readDesktopLook();
    // Posted to this object, whose destructor waits for this thread: the call runs on its own
    // thread later, or is dropped with the object.
    QMetaObject::invokeMethod(this, [this, look] { emit answered(look); }, Qt::QueuedConnection);
  }));
  thread_->start(QThread::LowPriority);
}

} // namespace orvane
