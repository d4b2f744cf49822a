#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

/// What resolving bookmark bytes gives back.
struct ResolvedBookmark {
  QString path;         ///< the folder the bookmark names
  bool isStale = false; ///< the bytes should be made anew from `path`
};

/// Bookmarks that reopen a folder in a later run, and access to the folders they name. Outside a
/// sandbox a bookmark is the folder path's bytes, and access is whether the folder can be listed
/// now. Main thread only.
class FolderPermissions {
public:
  virtual ~FolderPermissions() = default;

  /// Bytes that reopen the folder in a later run; no value when they cannot be made.
  virtual std::optional<QByteArray> createBookmark(const QString& folderPath) = 0;
  /// The folder the bytes name; no value when they do not resolve.
  virtual std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) = 0;
  /// True when the folder has become readable.
  virtual bool startAccessing(const QString& folderPath) = 0;
  virtual void stopAccessing(const QString& folderPath) = 0;
};

} // namespace orvane
