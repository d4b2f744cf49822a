#include "FolderAccess.h"

#include "Platform/QtDesktopServices.h"

namespace orvane {

namespace {

const QString bookmarksKey = QStringLiteral("folderBookmarks");

} // namespace

FolderAccess::FolderAccess(DesktopServices& services) : services_(services) {}

FolderAccess& FolderAccess::shared() {
  static QtDesktopServices services;
  static FolderAccess access(services);
  return access;
}

void FolderAccess::restore() {
  // A value of another type is not ours to repair here; remember and forget replace it.
  const std::optional<BookmarkMap> stored = services_.bookmarkMap(bookmarksKey);
  if (!stored) return;

  BookmarkMap kept;
  for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
    const std::optional<ResolvedBookmark> resolved = services_.resolveBookmark(it.value());
    if (!resolved) continue;
    if (!services_.startAccessing(resolved->path)) continue;
    open_.insert(it.key(), resolved->path);

    QByteArray bytes = it.value();
    if (resolved->isStale) {
      if (std::optional<QByteArray> fresh = services_.createBookmark(resolved->path)) bytes = *fresh;
    }
    kept.insert(it.key(), bytes);
  }
  services_.setBookmarkMap(bookmarksKey, kept);
}

void FolderAccess::remember(const QString& folderPath) {
  const std::optional<QByteArray> bytes = services_.createBookmark(folderPath);
  if (!bytes) return;

  BookmarkMap stored = services_.bookmarkMap(bookmarksKey).value_or(BookmarkMap{});
  stored.insert(folderPath, *bytes);
  services_.setBookmarkMap(bookmarksKey, stored);

  if (open_.contains(folderPath)) return;
  if (services_.startAccessing(folderPath)) open_.insert(folderPath, folderPath);
}

void FolderAccess::forget(const QString& folderPath) {
  if (const auto it = open_.find(folderPath); it != open_.end()) {
    const QString opened = it.value();
    open_.erase(it);
    services_.stopAccessing(opened);
  }

  BookmarkMap stored = services_.bookmarkMap(bookmarksKey).value_or(BookmarkMap{});
  stored.remove(folderPath);
  services_.setBookmarkMap(bookmarksKey, stored);
}

std::optional<QString> FolderAccess::request(const QString& folderPath) {
  const FolderPanelRequest panel{
      QStringLiteral("Grant Access"),
      QStringLiteral("Orvane needs your permission to read ") + folderPath + QStringLiteral(". Choose the folder to allow it."),
      folderPath,
  };
  const std::optional<QString> chosen = services_.chooseFolder(panel);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  remember(*chosen);
  return chosen;
}

} // namespace orvane
