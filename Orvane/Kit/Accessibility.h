#pragma once

#include <functional>
#include <optional>

// How the kit decides Reduce Motion and Reduce Transparency: the choice made for this run first,
// then an override variable, the desktop's answer otherwise. The pieces are apart so that tests can feed each one; the desktop
// itself is read by the platform layer, which hands its answer to Lumora::setDesktopLook().
namespace orvane::Lumora::Accessibility {

/// An override variable's value: "1" is on, "0" is off; unset or anything else says nothing.
std::optional<bool> fromOverride(const char* value);

/// The override when it says something, else what the desktop says (asked only then), else off.
bool resolve(std::optional<bool> override, const std::function<std::optional<bool>()>& desktop);

/// The choice made for this run when there is one, else resolve(override, desktop).
bool resolve(std::optional<bool> runChoice, std::optional<bool> override,
             const std::function<std::optional<bool>()>& desktop);

} // namespace orvane::Lumora::Accessibility
