#include "Platform/Linux/QtSettingsStore.h"

#include <QSettings>
#include <QVariant>

namespace orvane {

namespace {

// A fresh object per call: they all share Qt's cache of the file, and none is left to be
// destroyed after Qt's own globals at exit.
QSettings userDefaults() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

void store(const QString& key, const QVariant& value) {
  QSettings settings = userDefaults();
  settings.setValue(key, value);
  settings.sync();
}

} // namespace

std::optional<QByteArray> QtSettingsStore::data(const QString& key) {
  const QVariant value = userDefaults().value(key);
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  return value.toByteArray();
}

void QtSettingsStore::setData(const QString& key, const QByteArray& bytes) { store(key, bytes); }

std::optional<BookmarkMap> QtSettingsStore::bookmarkMap(const QString& key) {
  return bookmarkMapFrom(userDefaults().value(key));
}

void QtSettingsStore::setBookmarkMap(const QString& key, const BookmarkMap& map) { store(key, storedForm(map)); }

} // namespace orvane
