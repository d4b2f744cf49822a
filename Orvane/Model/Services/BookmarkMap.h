#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvane {

/// Bookmark bytes stored per folder path.
using BookmarkMap = QMap<QString, QByteArray>;

/// A bookmark map as user defaults store it: a map of byte values.
QVariant storedForm(const BookmarkMap& map);

/// The bookmark map a stored value holds; no value unless it is a map whose values are all bytes.
std::optional<BookmarkMap> bookmarkMapFrom(const QVariant& stored);

} // namespace orvane
