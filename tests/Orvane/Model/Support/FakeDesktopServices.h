#pragma once

#include "Model/Services/BookmarkMap.h"
#include "Model/Services/DesktopServices.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <deque>

namespace orvane::testing {

// Desktop services in memory, one fake per service. Every operation answers from the public
// fields and records what it was asked, so a test scripts the answers first and reads the
// calls afterwards.

/// User defaults. Any value may sit under any key, so a test can plant one of the wrong type;
/// the reads give a value only for the right type.
class FakeSettingsStore final : public SettingsStore {
public:
  QVariantMap defaults;
  QStringList writtenKeys; ///< the keys set, in order, one entry per write

  std::optional<QByteArray> data(const QString& key) override;
  void setData(const QString& key, const QByteArray& bytes) override;
  std::optional<BookmarkMap> bookmarkMap(const QString& key) override;
  void setBookmarkMap(const QString& key, const BookmarkMap& map) override;
};

/// Bookmarks. A folder's bytes are its path in UTF-8 unless `bookmarkBytes` names others; bytes
/// resolve to the path they spell (when it starts with "/", not stale) unless `resolutions`
/// scripts them.
class FakeFolderPermissions final : public FolderPermissions {
public:
  QMap<QString, QByteArray> bookmarkBytes;
  QSet<QString> foldersFailingBookmark; ///< createBookmark gives no value for these
  QMap<QByteArray, ResolvedBookmark> resolutions;
  QSet<QString> foldersDenyingAccess;   ///< startAccessing answers false for these
  QStringList startedAccess;            ///< every startAccessing call, in order
  QStringList stoppedAccess;            ///< every stopAccessing call, in order

  std::optional<QByteArray> createBookmark(const QString& folderPath) override;
  std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) override;
  bool startAccessing(const QString& folderPath) override;
  void stopAccessing(const QString& folderPath) override;
};

/// Panels, answered from the front of each queue; an empty queue answers as cancelled.
class FakePanels final : public Panels {
public:
  std::deque<std::optional<QString>> folderAnswers;
  QList<FolderPanelRequest> folderRequests; ///< what each chooseFolder call showed
  std::deque<std::optional<QString>> saveAnswers;
  QStringList suggestedNames;               ///< what each chooseCsvSaveLocation call prefilled

  std::optional<QString> chooseFolder(const FolderPanelRequest& request) override;
  std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) override;
};

class FakeClipboard final : public Clipboard {
public:
  QStringList texts; ///< every text put on the clipboard, in order

  void setText(const QString& text) override;
};

class FakeFileManager final : public FileManager {
public:
  QSet<QString> existingPaths;            ///< exists answers true for exactly these
  std::optional<QString> writeError;      ///< when set, every write fails with this text
  QMap<QString, QByteArray> writtenFiles; ///< the files written successfully, by path
  QStringList revealedFiles;              ///< every file shown in the file manager, in order

  bool exists(const QString& path) override;
  std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) override;
  void reveal(const QString& filePath) override;
};

/// One fake of each service, and the set the model is handed.
struct FakeDesktopServices {
  FakeSettingsStore settings;
  FakeFolderPermissions permissions;
  FakePanels panels;
  FakeClipboard clipboard;
  FakeFileManager files;

  DesktopServices all() { return {settings, permissions, panels, clipboard, files}; }
};

} // namespace orvane::testing
