#include "Platform/Linux/PathFolderPermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace orvane {

std::optional<QByteArray> PathFolderPermissions::createBookmark(const QString& folderPath) {
  // A relative path would name another folder in a run with another working folder.
  if (!QDir::isAbsolutePath(folderPath)) return std::nullopt;
  return QFile::encodeName(folderPath);
}

std::optional<ResolvedBookmark> PathFolderPermissions::resolveBookmark(const QByteArray& bytes) {
  const QString path = QFile::decodeName(bytes);
  if (!QDir::isAbsolutePath(path)) return std::nullopt;
  return ResolvedBookmark{path, !QFileInfo(path).isDir()};
}

bool PathFolderPermissions::startAccessing(const QString& folderPath) {
  // No sandbox to open: what matters is whether the scanner will be able to list it.
  DIR* folder = ::opendir(QFile::encodeName(folderPath).constData());
  if (folder == nullptr) return false;
  ::closedir(folder);
  return true;
}

void PathFolderPermissions::stopAccessing(const QString&) {
  // Nothing was opened, so nothing to close.
}

} // namespace orvane
