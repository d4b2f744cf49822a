#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

/// The files the app looks at and writes, and the desktop's file manager that shows them.
/// Main thread only.
class FileManager {
public:
  virtual ~FileManager() = default;

  /// True when anything exists at `path`, following symbolic links, or may exist there: only a
  /// path known to lead nowhere is false, not one that this user may not look into.
  virtual bool exists(const QString& path) = 0;

  /// Writes `bytes` to `path` atomically (a temporary file, then a rename). No value on
  /// success, else the platform's own description of the error.
  virtual std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) = 0;

  /// Shows the file selected in the desktop's file manager.
  virtual void reveal(const QString& filePath) = 0;
};

} // namespace orvane
