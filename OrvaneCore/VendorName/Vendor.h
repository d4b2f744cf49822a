#pragma once

#include "PropertyList/PlistValue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Derives a short vendor name from a bundle's Info.plist. Pure functions, safe on any thread.
namespace orvane::Vendor {

/// The Info.plist keys `from` reads; a dictionary holding only these gives the same result.
inline constexpr std::array<std::string_view, 5> infoKeys = {
    "AudioComponents", "NSHumanReadableCopyright", "CFBundleGetInfoString", "CFBundleVersion", "CFBundleIdentifier"};

/// The vendor name from, in this order: the first Audio Unit component name, the copyright
/// keys, the bundle identifier. No value when there is no dictionary or none yields a name.
std::optional<std::string> from(const PlistDictionary* info);

/// The holder named in one free-text copyright string; no value when none can be found.
std::optional<std::string> copyrightHolder(std::optional<std::string_view> text);

} // namespace orvane::Vendor
