#include "QtDesktopServices.h"

#include "Platform/BookmarkMapStorage.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

#include <dirent.h>

namespace orvane {

namespace {

// A fresh object per call: they all share Qt's cache of the file, and none is left to be
// destroyed after Qt's own globals at exit.
QSettings userDefaults() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

void store(const QString& key, const QVariant& value) {
  QSettings settings = userDefaults();
  settings.setValue(key, value);
  settings.sync();
}

// QFileDialog is a widget; under a plain QGuiApplication it would crash.
bool canShowPanels() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

std::optional<QByteArray> QtDesktopServices::data(const QString& key) {
  const QVariant value = userDefaults().value(key);
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  return value.toByteArray();
}

void QtDesktopServices::setData(const QString& key, const QByteArray& bytes) { store(key, bytes); }

std::optional<BookmarkMap> QtDesktopServices::bookmarkMap(const QString& key) {
  return bookmarkMapFrom(userDefaults().value(key));
}

void QtDesktopServices::setBookmarkMap(const QString& key, const BookmarkMap& map) {
  store(key, storedForm(map));
}

std::optional<QByteArray> QtDesktopServices::createBookmark(const QString& folderPath) {
  // A relative path would name another folder in a run with another working folder.
  if (!QDir::isAbsolutePath(folderPath)) return std::nullopt;
  return QFile::encodeName(folderPath);
}

std::optional<ResolvedBookmark> QtDesktopServices::resolveBookmark(const QByteArray& bytes) {
  const QString path = QFile::decodeName(bytes);
  if (!QDir::isAbsolutePath(path)) return std::nullopt;
  return ResolvedBookmark{path, !QFileInfo(path).isDir()};
}

bool QtDesktopServices::startAccessing(const QString& folderPath) {
  // No sandbox to open: what matters is whether the scanner will be able to list it.
  DIR* folder = ::opendir(QFile::encodeName(folderPath).constData());
  if (folder == nullptr) return false;
  ::closedir(folder);
  return true;
}

void QtDesktopServices::stopAccessing(const QString&) {
  // Nothing was opened, so nothing to close.
}

std::optional<QString> QtDesktopServices::chooseFolder(const FolderPanelRequest& request) {
  if (!canShowPanels()) return std::nullopt;
  QFileDialog dialog(nullptr, request.message, request.startingFolder);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, request.prompt);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

std::optional<QString> QtDesktopServices::chooseCsvSaveLocation(const QString& suggestedName) {
  if (!canShowPanels()) return std::nullopt;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  QFileDialog dialog(nullptr, QString(), folder);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

std::optional<QString> QtDesktopServices::writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  file.write(bytes);
  // A failed write is remembered and makes the commit fail with its description.
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

void QtDesktopServices::setClipboardText(const QString& text) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void QtDesktopServices::revealInFileManager(const QString& filePath) {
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

bool QtDesktopServices::fileExists(const QString& path) { return QFileInfo::exists(path); }

} // namespace orvane
