#pragma once

#include "PropertyList/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvane::PropertyList {

/// Parses an XML or binary ("bplist00") property list. No value when the bytes do not parse.
std::optional<PlistValue> parse(std::span<const std::uint8_t> bytes);

/// The top-level dictionary of a property list; no value when the bytes do not parse or the
/// top level is not a dictionary.
std::optional<PlistDictionary> parseDictionary(std::span<const std::uint8_t> bytes);

/// The same, keeping only the top-level entries named in `keys` (each converted whole), in the
/// order of `keys`. Cheaper when a caller reads a few keys of a large dictionary.
std::optional<PlistDictionary> parseDictionary(std::span<const std::uint8_t> bytes,
                                               std::span<const std::string_view> keys);

} // namespace orvane::PropertyList
