#pragma once

#include "Model/Services/FileManager.h"

namespace orvane {

/// Files on the local file system, shown by the freedesktop file manager: revealing asks it over
/// the session bus (org.freedesktop.FileManager1.ShowItems) and falls back to opening the file's
/// folder when nothing answers.
class FreedesktopFileManager final : public FileManager {
public:
  bool exists(const QString& path) override;
  std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) override;
  /// Returns at once; the file manager answers later, and the fallback runs then.
  void reveal(const QString& filePath) override;
};

} // namespace orvane
