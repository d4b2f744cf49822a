#pragma once

#include "Model/Services/DesktopServices.h"

#include <QMap>
#include <QString>

#include <optional>

namespace orvane {

/// The folders the user has granted, kept as bookmarks under "folderBookmarks" and reopened at
/// start. Knows nothing of the folder list or of scans. One per process, made by the
/// application; main thread only.
class FolderAccess {
public:
  /// The settings, permissions and panels of `services` must outlive this object.
  explicit FolderAccess(const DesktopServices& services);

  /// Reopens every stored bookmark; drops those that no longer resolve or open.
  void restore();

  /// Stores a bookmark for the folder and starts access to it (once).
  void remember(const QString& folderPath);

  /// Stops access to the folder and deletes its bookmark.
  void forget(const QString& folderPath);

  /// Asks the user to pick the folder; the picked folder (which may differ), remembered, or no
  /// value when the user cancels.
  std::optional<QString> request(const QString& folderPath);

  /// The folders whose access this process has started and not stopped, by remembered path.
  const QMap<QString, QString>& openFolders() const { return open_; }

private:
  SettingsStore& settings_;
  FolderPermissions& permissions_;
  Panels& panels_;
  QMap<QString, QString> open_;
};

} // namespace orvane
