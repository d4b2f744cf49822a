#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Unicode operations on UTF-8 text, all backed by ICU. Bytes that are not valid UTF-8 are read
// as U+FFFD by the operations that have to interpret the text.
namespace orvane::Text {

/// Full, locale-independent Unicode lower-case mapping. ASCII text takes a fast path.
std::string lowercased(std::string_view text);

/// Removes Unicode space separators (general category Zs) and the tab from both ends.
/// Line breaks stay.
std::string_view trimmingSpacesAndTabs(std::string_view text);

/// Removes white space and line breaks from both ends: the Zs separators, tab, LF, VT, FF, CR,
/// NEL, U+2028 and U+2029.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

/// Number of user-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view text);

/// True when the two texts are canonically equivalent (equal after NFC normalisation).
bool canonicallyEqual(std::string_view a, std::string_view b);

/// NFC form of the text.
std::string canonicalForm(std::string_view text);

/// Word capitalisation: in each space-separated word the first letter goes upper case and every
/// other letter lower case.
std::string capitalized(std::string_view text);

/// The lower-cased text keeping only the user-perceived characters whose first code point is
/// Alphabetic or has a numeric type.
std::string lettersAndNumbersKey(std::string_view text);

/// True when the text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

} // namespace orvane::Text
