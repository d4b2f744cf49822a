#include "Platform/Linux/FreedesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <sys/stat.h>

#include <cerrno>

namespace orvane {

bool FreedesktopFileManager::exists(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0) return true;
  // A folder on the way that this user may not search hides what is below it, and a mounted Mac
  // disk often has such folders: that may be there, and the scan says it could not read it
  // instead of passing over it as missing.
  return errno != ENOENT && errno != ENOTDIR;
}

std::optional<QString> FreedesktopFileManager::writeAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  file.write(bytes);
  // A failed write is remembered and makes the commit fail with its description.
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

void FreedesktopFileManager::reveal(const QString& filePath) {
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(filePath).absolutePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    QDesktopServices::openUrl(folder);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded)} << QString();
  // Asynchronous, so a file manager that is slow to start does not freeze the window.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder](QDBusPendingCallWatcher* finished) {
    if (finished->isError()) QDesktopServices::openUrl(folder);
    finished->deleteLater();
  });
}

} // namespace orvane
