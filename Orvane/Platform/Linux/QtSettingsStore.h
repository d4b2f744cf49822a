#pragma once

#include "Model/Services/SettingsStore.h"

namespace orvane {

/// User defaults in QSettings: the native format, organisation and application "Orvane", so
/// ~/.config/Orvane/Orvane.conf. Every write reaches the file at once. Holds no state, so any
/// number of instances agree.
class QtSettingsStore final : public SettingsStore {
public:
  std::optional<QByteArray> data(const QString& key) override;
  void setData(const QString& key, const QByteArray& bytes) override;
  std::optional<BookmarkMap> bookmarkMap(const QString& key) override;
  void setBookmarkMap(const QString& key, const BookmarkMap& map) override;
};

} // namespace orvane
