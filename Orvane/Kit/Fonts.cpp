/*
 * Finds the font folder that belongs to the executable and registers its TrueType files with Qt
 * for this process. The version without arguments joins the two steps; an empty folder name passes
 * through as "nothing to register".
 */
#include "Kit/Lumora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace orvane::Lumora {

QString fontsFolder(const QString& executableFolder) {
  const QDir beside(executableFolder);
  // The first folder that exists wins. For an executable in /usr/bin, the second candidate cleans
  // up to /usr/share/orvane/Fonts.
  for (const QString& candidate : {QStringLiteral("Fonts"), QStringLiteral("../share/orvane/Fonts")}) {
    const QFileInfo folder(beside.filePath(candidate));
    if (folder.isDir()) return QDir::cleanPath(folder.absoluteFilePath());
  }
  return {};
}

QStringList registerFonts(const QString& folder) {
  // Registering fonts needs the GUI side of Qt; the terminal report never has it.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return {};
  if (folder.isEmpty()) return {};
  const QDir fonts(folder);
  QStringList registered;
  const QStringList entries = fonts.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QString& name : entries) {
    // Lower-cased first, so "A.TTF" counts too.
    if (QFileInfo(name).suffix().toLower() != QLatin1String("ttf")) continue;
    const QString path = fonts.filePath(name);
    // A negative id means Qt refused the file; the others are still tried.
    if (QFontDatabase::addApplicationFont(path) < 0) continue;
    registered.append(path);
  }
  return registered;
}

void registerFonts() {
  // applicationDirPath() needs an application object.
  if (QCoreApplication::instance() == nullptr) return;
  registerFonts(fontsFolder(QCoreApplication::applicationDirPath()));
}

} // namespace orvane::Lumora
