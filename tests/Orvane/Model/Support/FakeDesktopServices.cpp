/*
 * Answers desktop-service calls from memory: reads look in public containers that a test fills
 * beforehand, while settings writes, panel requests and similar calls leave entries the test reads
 * afterwards. Settings written through the fake land in the same map the reads use, so a stored
 * value can be read back. Panel answers are used up one per call, through one helper shared by
 * both queues.
 */
#include "FakeDesktopServices.h"

namespace orvane::testing {

namespace {

// An empty queue and a queued empty optional both give no value, but only the second uses up an
// entry: with nullopt and then "/a" queued, the first call gives nothing and the second gives
// "/a".
std::optional<QString> takeFront(std::deque<std::optional<QString>>& answers) {
  if (answers.empty()) return std::nullopt;
  // Taken apart by hand: copying the optional itself trips GCC 12's uninitialised-use warning.
  const bool isChosen = answers.front().has_value();
  const QString chosen = answers.front().value_or(QString());
  answers.pop_front();
  if (!isChosen) return std::nullopt;
  return chosen;
}

} // namespace

std::optional<QByteArray> FakeSettingsStore::data(const QString& key) {
  const QVariant value = defaults.value(key);
  // A missing key gives an invalid variant, whose type differs too. Without this check
  // toByteArray() would convert a planted string to bytes instead of refusing it.
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  return value.toByteArray();
}

void FakeSettingsStore::setData(const QString& key, const QByteArray& bytes) {
  defaults.insert(key, bytes);
  writtenKeys.append(key);
}

std::optional<BookmarkMap> FakeSettingsStore::bookmarkMap(const QString& key) {
  return bookmarkMapFrom(defaults.value(key));
}

void FakeSettingsStore::setBookmarkMap(const QString& key, const BookmarkMap& map) {
  defaults.insert(key, storedForm(map));
  writtenKeys.append(key);
}

std::optional<QByteArray> FakeFolderPermissions::createBookmark(const QString& folderPath) {
  if (foldersFailingBookmark.contains(folderPath)) return std::nullopt;
  return bookmarkBytes.value(folderPath, folderPath.toUtf8());
}

std::optional<ResolvedBookmark> FakeFolderPermissions::resolveBookmark(const QByteArray& bytes) {
  // Scripted entries win over the path rule, so even bytes starting with "/" can be made to
  // resolve as stale or to another path.
  if (const auto it = resolutions.constFind(bytes); it != resolutions.cend()) return it.value();
  if (!bytes.startsWith('/')) return std::nullopt;
  return ResolvedBookmark{QString::fromUtf8(bytes), false};
}

bool FakeFolderPermissions::startAccessing(const QString& folderPath) {
  // Recorded before the verdict, so refused attempts are in the list as well.
  startedAccess.append(folderPath);
  return !foldersDenyingAccess.contains(folderPath);
}

void FakeFolderPermissions::stopAccessing(const QString& folderPath) { stoppedAccess.append(folderPath); }

std::optional<QString> FakePanels::chooseFolder(const FolderPanelRequest& request) {
  folderRequests.append(request);
  return takeFront(folderAnswers);
}

std::optional<QString> FakePanels::chooseCsvSaveLocation(const QString& suggestedName) {
  suggestedNames.append(suggestedName);
  return takeFront(saveAnswers);
}

void FakeClipboard::setText(const QString& text) { texts.append(text); }

bool FakeFileManager::exists(const QString& path) { return existingPaths.contains(path); }

std::optional<QString> FakeFileManager::writeAtomically(const QString& path, const QByteArray& bytes) {
  // Returns before the insert, so a failed write leaves an earlier entry for the path as it was.
  if (writeError) return writeError;
  writtenFiles.insert(path, bytes);
  return std::nullopt;
}

void FakeFileManager::reveal(const QString& filePath) { revealedFiles.append(filePath); }

} // namespace orvane::testing
