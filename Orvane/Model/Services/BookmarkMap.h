#pragma once

#include "Platform/DesktopServices.h"

#include <QVariant>

#include <optional>

namespace orvane {

/// A bookmark map as user defaults store it: a map of byte values.
QVariant storedForm(const BookmarkMap& map);

/// The bookmark map a stored value holds; no value unless it is a map whose values are all bytes.
std::optional<BookmarkMap> bookmarkMapFrom(const QVariant& stored);

} // namespace orvane
