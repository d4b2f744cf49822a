#pragma once

#include "Model/Services/FolderPermissions.h"

namespace orvane {

/// Folder permissions without a sandbox: a bookmark is the folder path's bytes, and access is
/// whether the folder can be listed now. Holds no state.
class PathFolderPermissions final : public FolderPermissions {
public:
  /// The path's bytes; no value for a path that is not absolute.
  std::optional<QByteArray> createBookmark(const QString& folderPath) override;
  /// The path the bytes spell, stale when no folder is there now; no value unless they spell
  /// an absolute path.
  std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) override;
  /// True when the folder can be listed now.
  bool startAccessing(const QString& folderPath) override;
  void stopAccessing(const QString& folderPath) override;
};

} // namespace orvane
