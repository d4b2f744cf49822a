#pragma once

#include "PropertyList/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the XML property-list elements, read the way libplist 2.2 reads them, so that
// either reader gives one file the same values.
namespace orvane::PropertyList {

/// Appends `text` with its entities decoded (the five named ones, "&#…;" and "&#x…;"); false
/// at an entity libplist refuses.
bool appendDecoded(std::string& out, const char* text, std::size_t length);

/// <integer>: an optional sign, then strtoull's number in base 0; a minus wraps around.
std::uint64_t integerValue(const std::string& text);

/// <real>: strtod's number in the C locale, 0 when there is none.
double realValue(const std::string& text);

/// <date>: "YYYY-MM-DDTHH:MM:SSZ" in seconds since 2001 as a 32-bit count (INT32_MIN when it
/// does not fit), as much of it as strptime reads; texts shorter than 11 characters or longer
/// than 31, leading whitespace left out, are 1970.
double dateValue(const std::string& text);

/// <data>: base64, skipping what is not of its alphabet; a group of four with padding gives
/// only its whole bytes, and an unfinished group none.
PlistData base64Value(const std::string& text);

} // namespace orvane::PropertyList
