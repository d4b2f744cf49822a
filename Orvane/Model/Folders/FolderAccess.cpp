/*
 * Keeps the user's folder grants in two places: bookmarks in the settings, which outlast the
 * process, and a map of the accesses open now. At start the stored bookmarks are resolved and
 * opened; later grants and removals update both places. Asking the user goes through a folder
 * panel, and the folder picked is remembered like any other.
 */
#include "Model/Folders/FolderAccess.h"

namespace orvane {

namespace {

const QString bookmarksKey = QStringLiteral("folderBookmarks");

} // namespace

FolderAccess::FolderAccess(const DesktopServices& services)
    : settings_(services.settings), permissions_(services.folderPermissions), panels_(services.panels) {}

void FolderAccess::restore() {
  // A value of another type is not ours to repair here; remember and forget replace it.
  const std::optional<BookmarkMap> stored = settings_.bookmarkMap(bookmarksKey);
  if (!stored) return;

  // Only entries that resolve and open are copied here, and the map then replaces the stored one
  // whole, which is how dead bookmarks disappear.
  BookmarkMap kept;
  for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
    const std::optional<ResolvedBookmark> resolved = permissions_.resolveBookmark(it.value());
    if (!resolved) continue;
    if (!permissions_.startAccessing(resolved->path)) continue;
    // The key stays the remembered path even if the bookmark now resolves elsewhere; the value is
    // the path access was started on, which forget() needs to stop it.
    open_.insert(it.key(), resolved->path);

    QByteArray bytes = it.value();
    if (resolved->isStale) {
      // If no fresh bookmark can be made, the stale one is kept, since it still resolved.
      if (std::optional<QByteArray> fresh = permissions_.createBookmark(resolved->path)) bytes = *fresh;
    }
    kept.insert(it.key(), bytes);
  }
  settings_.setBookmarkMap(bookmarksKey, kept);
}

void FolderAccess::remember(const QString& folderPath) {
  const std::optional<QByteArray> bytes = permissions_.createBookmark(folderPath);
  if (!bytes) return;

  BookmarkMap stored = settings_.bookmarkMap(bookmarksKey).value_or(BookmarkMap{});
  stored.insert(folderPath, *bytes);
  settings_.setBookmarkMap(bookmarksKey, stored);

  // A second start would not be matched, as forget() stops access once per entry.
  if (open_.contains(folderPath)) return;
  if (permissions_.startAccessing(folderPath)) open_.insert(folderPath, folderPath);
}

void FolderAccess::forget(const QString& folderPath) {
  if (const auto it = open_.find(folderPath); it != open_.end()) {
    // Copied first, because erasing the entry invalidates the iterator.
    const QString opened = it.value();
    open_.erase(it);
    permissions_.stopAccessing(opened);
  }

  BookmarkMap stored = settings_.bookmarkMap(bookmarksKey).value_or(BookmarkMap{});
  stored.remove(folderPath);
  settings_.setBookmarkMap(bookmarksKey, stored);
}

std::optional<QString> FolderAccess::request(const QString& folderPath) {
  const FolderPanelRequest panel{
      QStringLiteral("Grant Access"),
      QStringLiteral("Orvane needs your permission to read ") + folderPath + QStringLiteral(". Choose the folder to allow it."),
      folderPath,
  };
  const std::optional<QString> chosen = panels_.chooseFolder(panel);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  remember(*chosen);
  return chosen;
}

} // namespace orvane
