/*
 * Turns the raw text of XML property-list elements into strings, numbers, dates and bytes. The
 * functions are independent of each other and keep no state between calls beyond two constants
 * built on first use, a locale and the base64 table. Only entity decoding can report failure; the
 * others give a value for whatever text they get.
 */
#include "PropertyList/XmlPlistText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <locale.h>

namespace orvane::PropertyList {

namespace {

// The lead byte carries the top bits and each later byte six more: 0xE9 becomes C3 A9, and 0x20AC
// becomes E2 82 AC. The caller has already limited the code to 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, unsigned long code) {
  // Surrogates are written as any other code point, three bytes each, as libplist does.
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// libplist reads at most seven characters after "&#".
constexpr std::size_t longestNumber = 7;

bool appendEntity(std::string& out, const char* name, std::size_t length) {
  static constexpr std::array<std::pair<const char*, char>, 5> named = {
      {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}}};
  // libplist takes a named entity by its first letters: "&ampx;" is an ampersand.
  for (const auto& [entity, character] : named) {
    if (length >= std::strlen(entity) && std::memcmp(name, entity, std::strlen(entity)) == 0) {
      out.push_back(character);
      return true;
    }
  }
  // The '#' is not counted, so "#x10FFFF", with seven characters after it, just fits.
  if (length < 2 || name[0] != '#' || length - 1 > longestNumber) return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  // One byte longer than the longest number and zeroed, so strtoull finds a terminator; the entity
  // in the source text ends at a semicolon instead.
  char digits[longestNumber + 1] = {};
  const std::size_t skip = hex ? 2 : 1;
  std::memcpy(digits, name + skip, length - skip);
  char* end = nullptr;
  const unsigned long long code = std::strtoull(digits, &end, hex ? 16 : 10);
  // Leftover characters refuse the entity, and so does zero, which is also what strtoull returns
  // when there are no digits, as in "&#x;".
  if (*end != '\0' || code == 0 || code > 0x10FFFF) return false;
  appendUtf8(out, static_cast<unsigned long>(code));
  return true;
}

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Seconds from 1970 to 2001.
constexpr double referenceDate = 978307200;

} // namespace

bool appendDecoded(std::string& out, const char* text, std::size_t length) {
  // In "a&lt;b" the first round appends "a", finds the name "lt" at 2 and the semicolon at 4, and
  // goes on from 5. A false return leaves in `out` what was decoded up to then.
  std::size_t i = 0;
  while (i < length) {
    const char* amp = static_cast<const char*>(std::memchr(text + i, '&', length - i));
    const std::size_t plainEnd = amp != nullptr ? static_cast<std::size_t>(amp - text) : length;
    out.append(text + i, plainEnd - i);
    if (amp == nullptr) return true;
    const std::size_t nameStart = plainEnd + 1;
    // libplist keeps an ampersand that ends a piece of text as it is.
    if (nameStart == length) {
      out.push_back('&');
      return true;
    }
    const void* semicolon = std::memchr(text + nameStart, ';', length - nameStart);
    if (semicolon == nullptr) return false;
    const std::size_t nameLength = static_cast<std::size_t>(static_cast<const char*>(semicolon) - (text + nameStart));
    if (!appendEntity(out, text + nameStart, nameLength)) return false;
    i = nameStart + nameLength + 1;
  }
  return true;
}

std::uint64_t integerValue(const std::string& text) {
  const char* digits = text.c_str();
  const bool negative = digits[0] == '-';
  if (digits[0] == '-' || digits[0] == '+') ++digits;
  // Base 0 lets the prefix choose: "0x1F" is 31, "010" is 8 and "10" is ten. Text without a number
  // gives 0, and one too large gives the highest uint64_t.
  const std::uint64_t magnitude = std::strtoull(digits, nullptr, 0);
  // "-1" becomes 2^64 - 1, the same bits as a signed -1.
  return negative ? 0 - magnitude : magnitude;
}

// Under a process locale with a decimal comma, plain strtod would stop at the point in "1.5".
double realValue(const std::string& text) { return strtod_l(text.c_str(), nullptr, cLocale()); }

double dateValue(const std::string& text) {
  // libplist skips the leading whitespace before it measures the text.
  const std::size_t start = std::min(text.find_first_not_of(" \t\r\n"), text.size());
  // Blank text makes the search return npos, which min turns into the size, so the length is 0.
  const std::size_t length = text.size() - start;
  double seconds = 0;
  if (length >= 11 && length < 32) {
    // Zeroed fields stand in for what strptime does not reach: "2001-01-01T" is read as midnight,
    // which ends as 0 after the subtraction below.
    std::tm fields{};
    strptime(text.c_str() + start, "%Y-%m-%dT%H:%M:%SZ", &fields);
    fields.tm_isdst = 0;
    seconds = static_cast<double>(timegm(&fields));
  }
  seconds -= referenceDate;
  // The count libplist hands out is 32 bits; x86 turns any value out of range into INT32_MIN.
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  // Held as a double, so that adding 1 in the test below cannot overflow.
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  if (!(seconds >= lowest && seconds < highest + 1)) return lowest;
  return std::trunc(seconds);
}

PlistData base64Value(const std::string& text) {
  // Values 0 to 63 are letters, -1 marks a character to skip and -2 the padding, which takes a
  // place in its group.
  static const std::array<signed char, 256> alphabet = [] {
    std::array<signed char, 256> table{};
    table.fill(-1);
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(letters[i])] = static_cast<signed char>(i);
    table['='] = -2;
    return table;
  }();
  PlistData bytes;
  // Three bytes for each four characters is the most the loop can add, so the vector does not grow
  // again.
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::array<int, 4> group{};
  std::size_t filled = 0;
  for (const char c : text) {
    const int value = alphabet[static_cast<unsigned char>(c)];
    if (value == -1) continue;
    group[filled++] = value;
    if (filled < 4) continue;
    filled = 0;
    // Each byte needs both of the letters it is made from. "TWFu" gives three bytes; in "TQ=="
    // only the first pair, 19 and 16, is whole, giving (19 << 2) + (16 >> 4) = 77.
    if (group[0] >= 0 && group[1] >= 0) bytes.push_back(static_cast<std::uint8_t>((group[0] << 2) + (group[1] >> 4)));
    if (group[1] >= 0 && group[2] >= 0) bytes.push_back(static_cast<std::uint8_t>(((group[1] << 4) + (group[2] >> 2)) & 0xFF));
    if (group[2] >= 0 && group[3] >= 0) bytes.push_back(static_cast<std::uint8_t>(((group[2] << 6) + group[3]) & 0xFF));
  }
  return bytes;
}

} // namespace orvane::PropertyList
