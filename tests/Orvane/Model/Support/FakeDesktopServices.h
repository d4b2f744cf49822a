#pragma once

#include "Platform/BookmarkMapStorage.h"
#include "Platform/DesktopServices.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <deque>

namespace orvane::testing {

/// Desktop services in memory. Every operation answers from the public fields below and records
/// what it was asked, so a test scripts the answers first and reads the calls afterwards.
class FakeDesktopServices final : public DesktopServices {
public:
  // User defaults. Any value may sit under any key, so a test can plant one of the wrong type;
  // the reads give a value only for the right type.
  QVariantMap defaults;
  QStringList writtenKeys; ///< the keys set, in order, one entry per write

  // Bookmarks. A folder's bytes are its path in UTF-8 unless `bookmarkBytes` names others;
  // bytes resolve to the path they spell (when it starts with "/", not stale) unless
  // `resolutions` scripts them.
  QMap<QString, QByteArray> bookmarkBytes;
  QSet<QString> foldersFailingBookmark;     ///< createBookmark gives no value for these
  QMap<QByteArray, ResolvedBookmark> resolutions;
  QSet<QString> foldersDenyingAccess;       ///< startAccessing answers false for these
  QStringList startedAccess;                ///< every startAccessing call, in order
  QStringList stoppedAccess;                ///< every stopAccessing call, in order

  // Panels, answered from the front of each queue; an empty queue answers as cancelled.
  std::deque<std::optional<QString>> folderAnswers;
  QList<FolderPanelRequest> folderRequests; ///< what each chooseFolder call showed
  std::deque<std::optional<QString>> saveAnswers;
  QStringList suggestedNames;               ///< what each chooseCsvSaveLocation call prefilled

  // Files, clipboard and file manager.
  std::optional<QString> writeError;        ///< when set, every write fails with this text
  QMap<QString, QByteArray> writtenFiles;   ///< the files written successfully, by path
  QStringList clipboardTexts;               ///< every text put on the clipboard, in order
  QStringList revealedFiles;                ///< every file shown in the file manager, in order
  QSet<QString> existingPaths;              ///< fileExists answers true for exactly these

  std::optional<QByteArray> data(const QString& key) override;
  void setData(const QString& key, const QByteArray& bytes) override;
  std::optional<BookmarkMap> bookmarkMap(const QString& key) override;
  void setBookmarkMap(const QString& key, const BookmarkMap& map) override;

  std::optional<QByteArray> createBookmark(const QString& folderPath) override;
  std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) override;
  bool startAccessing(const QString& folderPath) override;
  void stopAccessing(const QString& folderPath) override;

  std::optional<QString> chooseFolder(const FolderPanelRequest& request) override;
  std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) override;

  std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) override;
  void setClipboardText(const QString& text) override;
  void revealInFileManager(const QString& filePath) override;
  bool fileExists(const QString& path) override;
};


} // namespace orvane::testing
