/*
 * Builds a new dialog for each request and runs it through firstChosen(), which holds the caller
 * in a nested event loop until the user answers. Both panels report a cancelled dialog as no
 * value.
 */
#include "Platform/Linux/QtPanels.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane {

namespace {

// QFileDialog is a widget; under a plain QGuiApplication it would crash.
bool canShowPanels() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::optional<QString> firstChosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // first() must not be called on an empty list, so the size is tested before the text.
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

} // namespace

std::optional<QString> QtPanels::chooseFolder(const FolderPanelRequest& request) {
  if (!canShowPanels()) return std::nullopt;
  QFileDialog dialog(nullptr, request.message, request.startingFolder);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, request.prompt);
  return firstChosen(dialog);
}

std::optional<QString> QtPanels::chooseCsvSaveLocation(const QString& suggestedName) {
  if (!canShowPanels()) return std::nullopt;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // writableLocation may return an empty path or a folder that was never created; isDir() is false
  // for both.
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  QFileDialog dialog(nullptr, QString(), folder);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
  // Added when the typed name has no suffix: "plugins" becomes "plugins.csv", while "plugins.txt"
  // stays as typed.
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(suggestedName);
  return firstChosen(dialog);
}

} // namespace orvane
