#pragma once

#include "DesktopServices.h"

namespace orvane {

/// The desktop services of a Linux desktop through Qt. User defaults live in QSettings (native
/// format, organisation and application "Orvane"); a bookmark is the folder path's bytes; the
/// panels are Qt file dialogs; revealing asks the freedesktop file manager over D-Bus and falls
/// back to opening the file's folder. Holds no state, so any number of instances agree.
///
/// The panels need a QApplication and the clipboard a QGuiApplication; without one, a panel
/// answers as cancelled and the clipboard is left alone.
class QtDesktopServices final : public DesktopServices {
public:
  std::optional<QByteArray> data(const QString& key) override;
  void setData(const QString& key, const QByteArray& bytes) override;
  std::optional<BookmarkMap> bookmarkMap(const QString& key) override;
  void setBookmarkMap(const QString& key, const BookmarkMap& map) override;

  /// The path's bytes; no value for a path that is not absolute.
  std::optional<QByteArray> createBookmark(const QString& folderPath) override;
  /// The path the bytes spell, stale when no folder is there now; no value unless they spell
  /// an absolute path.
  std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) override;
  /// True when the folder can be listed now.
  bool startAccessing(const QString& folderPath) override;
  void stopAccessing(const QString& folderPath) override;

  std::optional<QString> chooseFolder(const FolderPanelRequest& request) override;
  std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) override;

  std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) override;
  void setClipboardText(const QString& text) override;
  /// Returns at once; the file manager answers later, and the fallback runs then.
  void revealInFileManager(const QString& filePath) override;
  bool fileExists(const QString& path) override;
};

} // namespace orvane
