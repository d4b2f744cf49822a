#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// How the kit learns the desktop's Reduce Motion and Reduce Transparency settings; the pieces
// are apart so that tests can feed each one.
namespace orvane::Lumora::Accessibility {

/// An override variable's value: "1" is on, "0" is off; unset or anything else says nothing.
std::optional<bool> fromOverride(const char* value);

/// A Boolean as `gsettings get` prints it ("true" or "false" and a line feed); anything else
/// says nothing.
std::optional<bool> fromGsettings(QByteArrayView printed);

/// Asks `gsettings get <schema> <key>` for a Boolean. Absent when gsettings is not installed,
/// the schema or key does not exist, or it takes longer than a second.
std::optional<bool> readGsetting(const QString& schema, const QString& key);

/// The override when it says something, else what the desktop says (asked only then), else off.
bool resolve(std::optional<bool> override, const std::function<std::optional<bool>()>& desktop);

} // namespace orvane::Lumora::Accessibility
