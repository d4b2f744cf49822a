#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace orvane {

/// A folder chooser's wording and starting place.
struct FolderPanelRequest {
  QString prompt;         ///< the confirm button's title ("Choose", "Grant Access")
  QString message;        ///< the explanation above the chooser
  QString startingFolder; ///< where the chooser opens
};

/// What resolving bookmark bytes gives back.
struct ResolvedBookmark {
  QString path;         ///< the folder the bookmark names
  bool isStale = false; ///< the bytes should be made anew from `path`
};

/// Bookmark bytes stored per folder path.
using BookmarkMap = QMap<QString, QByteArray>;

/// Everything the app model needs of the desktop, behind one interface: a Qt implementation
/// for the desktop the app runs on, and a fake for tests. Called on the main thread only.
class DesktopServices {
public:
  virtual ~DesktopServices() = default;

  // User defaults: values outlive the process; the next read returns what was stored last.

  /// The bytes stored under `key`; no value when nothing, or something other than bytes, is stored.
  virtual std::optional<QByteArray> data(const QString& key) = 0;
  virtual void setData(const QString& key, const QByteArray& bytes) = 0;

  /// The map stored under `key`; no value when nothing is stored or the value is not a map
  /// whose values are all bytes.
  virtual std::optional<BookmarkMap> bookmarkMap(const QString& key) = 0;
  virtual void setBookmarkMap(const QString& key, const BookmarkMap& map) = 0;

  // Folder bookmarks. Outside a sandbox a bookmark is the folder path's bytes, and access is
  // whether the folder can be listed now.

  /// Bytes that reopen the folder in a later run; no value when they cannot be made.
  virtual std::optional<QByteArray> createBookmark(const QString& folderPath) = 0;
  /// The folder the bytes name; no value when they do not resolve.
  virtual std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) = 0;
  /// True when the folder has become readable.
  virtual bool startAccessing(const QString& folderPath) = 0;
  virtual void stopAccessing(const QString& folderPath) = 0;

  // Panels, modal.

  /// A single folder chosen by the user (files off, folders on); no value when cancelled.
  virtual std::optional<QString> chooseFolder(const FolderPanelRequest& request) = 0;
  /// A file path to save comma-separated text to, the name field prefilled with
  /// `suggestedName`; no value when cancelled.
  virtual std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) = 0;

  /// Writes `bytes` to `path` atomically (a temporary file, then a rename). No value on
  /// success, else the platform's own description of the error.
  virtual std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) = 0;

  /// Replaces the clipboard's content with exactly this plain text.
  virtual void setClipboardText(const QString& text) = 0;

  /// Shows the file selected in the desktop's file manager.
  virtual void revealInFileManager(const QString& filePath) = 0;

  /// True when anything exists at `path`, following symbolic links.
  virtual bool fileExists(const QString& path) = 0;
};

} // namespace orvane
