/*
 * Examines and transforms UTF-8 text, by two routes where that pays: pure ASCII is handled byte by
 * byte, and other text is converted to ICU's UTF-16 strings, processed and converted back.
 * Trimming and validation decode the bytes in place instead. Grapheme counting and the
 * letters-and-numbers key share one break iterator per thread, so each must set its own text
 * before stepping. Case mapping uses the root locale, which keeps results independent of the
 * user's settings.
 */
#include "Text/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace orvane::Text {

namespace {

// Empty text counts as ASCII. The cast matters where char is signed: bytes from 0x80 up would be
// negative there and pass the comparison.
bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// A character break iterator per thread: creating one loads rule data, so it is kept.
icu::BreakIterator& characterBreaks() {
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return made;
  }();
  return *iterator;
}

// The tab is a control character, not a space separator, so it has to be named.
bool isSpaceOrTab(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

bool isWhitespaceOrNewline(UChar32 c) {
  return isSpaceOrTab(c) || c == '\n' || c == 0x0B || c == 0x0C || c == '\r' || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

// Returns a view into `text`, so the caller's bytes must outlive the result. Malformed UTF-8
// decodes to a negative value, which stops the trimming and is kept. For a tab, a space, "a" and a
// space, `start` moves to 2 and `end` back to 3, leaving "a".
template <typename Predicate> std::string_view trimming(std::string_view text, Predicate shouldTrim) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c;
    U8_NEXT(bytes, next, length, c);
    if (c < 0 || !shouldTrim(c)) break;
    start = next;
  }
  int32_t end = length;
  // Bounded by `start`, so text that is trimmed away entirely skips this loop and gives an empty
  // view.
  while (end > start) {
    int32_t previous = end;
    UChar32 c;
    U8_PREV(bytes, start, previous, c);
    if (c < 0 || !shouldTrim(c)) break;
    end = previous;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// The numeric type takes in more than decimal digits, for example "²" and "½".
bool isLetterOrNumber(UChar32 c) {
  return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

} // namespace

std::string lowercased(std::string_view text) {
  if (isAscii(text)) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
  }
  icu::UnicodeString value = unicode(text);
  value.toLower(icu::Locale::getRoot());
  return utf8(value);
}

std::string_view trimmingSpacesAndTabs(std::string_view text) { return trimming(text, isSpaceOrTab); }

std::string_view trimmingWhitespaceAndNewlines(std::string_view text) {
  return trimming(text, isWhitespaceOrNewline);
}

std::size_t graphemeCount(std::string_view text) {
  if (isAscii(text)) {
    // In ASCII only a carriage return followed by a line feed forms one cluster of two.
    std::size_t pairs = 0;
    // For "a\r\nb" one pair is found in four bytes, which gives three clusters.
    for (std::size_t i = 1; i < text.size(); ++i) pairs += (text[i - 1] == '\r' && text[i] == '\n') ? 1 : 0;
    return text.size() - pairs;
  }
  const icu::UnicodeString value = unicode(text);
  icu::BreakIterator& breaks = characterBreaks();
  // The iterator refers to `value` without copying it, so the string must stay alive and unchanged
  // while the boundaries are counted.
  breaks.setText(value);
  std::size_t count = 0;
  for (int32_t at = breaks.next(); at != icu::BreakIterator::DONE; at = breaks.next()) ++count;
  return count;
}

std::string canonicalForm(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString normalised = nfc->normalize(unicode(text), status);
  if (U_FAILURE(status)) return std::string(text);
  return utf8(normalised);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // ASCII is already in NFC, so different bytes settle it. When just one side is ASCII the forms
  // must still be compared: the Kelvin sign U+212A normalises to a plain "K".
  if (isAscii(a) && isAscii(b)) return false;
  return canonicalForm(a) == canonicalForm(b);
}

std::string capitalized(std::string_view text) {
  // A word's first letter need not be its first character: "(example" gives "(Example".
  if (isAscii(text)) {
    std::string out(text);
    bool beforeFirstLetter = true;
    for (char& c : out) {
      const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
        beforeFirstLetter = true;
      } else if (isLetter && beforeFirstLetter) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        beforeFirstLetter = false;
      } else {
        // Characters other than letters pass through unchanged and leave the flag as it is: "3rd"
        // becomes "3Rd". A hyphen starts no new word, so "lo-FI" becomes "Lo-fi".
        c = asciiLower(c);
      }
    }
    return out;
  }
  const icu::UnicodeString value = unicode(text);
  icu::UnicodeString out;
  bool beforeFirstLetter = true;
  for (int32_t i = 0; i < value.length();) {
    const UChar32 c = value.char32At(i);
    // A code point beyond U+FFFF takes two UTF-16 units; stepping by one would split it.
    const int32_t width = U16_LENGTH(c);
    icu::UnicodeString piece(value, i, width);
    if (u_isUWhiteSpace(c)) {
      beforeFirstLetter = true;
    } else if (beforeFirstLetter && u_isalpha(c)) {
      // Upper-casing can lengthen the piece ("ß" becomes "SS"), which is why the result is
      // gathered in `out` and `i` advances by the source width.
      piece.toUpper(icu::Locale::getRoot());
      beforeFirstLetter = false;
    } else {
      piece.toLower(icu::Locale::getRoot());
    }
    out.append(piece);
    i += width;
  }
  return utf8(out);
}

std::string lettersAndNumbersKey(std::string_view text) {
  if (isAscii(text)) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
      const char lower = asciiLower(c);
      if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) out.push_back(lower);
    }
    return out;
  }
  icu::UnicodeString lower = unicode(text);
  lower.toLower(icu::Locale::getRoot());
  icu::BreakIterator& breaks = characterBreaks();
  breaks.setText(lower);
  icu::UnicodeString kept;
  int32_t start = breaks.first();
  for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; start = end, end = breaks.next()) {
    // A cluster is kept or dropped whole, so a combining accent stays with its letter. The offsets
    // belong to the lower-cased string, which is why lower-casing comes before the breaks are set.
    if (isLetterOrNumber(lower.char32At(start))) kept.append(lower, start, end - start);
  }
  return utf8(kept);
}

bool isValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // The macro advances `i` itself, past malformed bytes too, so the loop needs no step of its
    // own.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

} // namespace orvane::Text
