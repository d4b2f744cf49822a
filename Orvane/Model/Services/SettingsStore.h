#pragma once

#include "Model/Services/BookmarkMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

/// The user defaults: values outlive the process, and the next read returns what was stored
/// last. Main thread only.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;

  /// The bytes stored under `key`; no value when nothing, or something other than bytes, is stored.
  virtual std::optional<QByteArray> data(const QString& key) = 0;
  virtual void setData(const QString& key, const QByteArray& bytes) = 0;

  /// The map stored under `key`; no value when nothing is stored or the value is not a map
  /// whose values are all bytes.
  virtual std::optional<BookmarkMap> bookmarkMap(const QString& key) = 0;
  virtual void setBookmarkMap(const QString& key, const BookmarkMap& map) = 0;
};

} // namespace orvane
