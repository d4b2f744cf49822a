/*
 * Converts folder bookmarks to the variant map that user defaults hold, and back. Reading is all
 * or nothing.
 */
#include "Model/Services/BookmarkMap.h"

#include <QVariantMap>

namespace orvane {

QVariant storedForm(const BookmarkMap& map) {
  QVariantMap stored;
  for (auto it = map.cbegin(); it != map.cend(); ++it) stored.insert(it.key(), it.value());
  return stored;
}

std::optional<BookmarkMap> bookmarkMapFrom(const QVariant& value) {
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  BookmarkMap map;
  const QVariantMap stored = value.toMap();
  for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
    // A single value of another type rejects the whole map, so callers never get part of one.
    if (it.value().typeId() != QMetaType::QByteArray) return std::nullopt;
    map.insert(it.key(), it.value().toByteArray());
  }
  return map;
}

} // namespace orvane
