#include "VendorName/VendorPatterns.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace orvane::Vendor::Patterns {

namespace {

// The longest company form in `corporate`, "corporation", in characters.
constexpr int longestCompanyForm = 11;

struct CompiledPatterns {
  std::unique_ptr<icu::RegexPattern> mark;
  std::unique_ptr<icu::RegexPattern> secondMark;
  std::unique_ptr<icu::RegexPattern> years;
  std::unique_ptr<icu::RegexPattern> by;
  std::unique_ptr<icu::RegexPattern> reserved;
  std::unique_ptr<icu::RegexPattern> corporate;
};

// The patterns are constants: one that does not compile is a programming error.
std::unique_ptr<icu::RegexPattern> compiled(const char16_t* pattern, std::uint32_t flags) {
  UParseError where{};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> made(
      icu::RegexPattern::compile(icu::UnicodeString(pattern), flags, where, status));
  if (U_FAILURE(status)) std::abort();
  return made;
}

const CompiledPatterns& compiledPatterns() {
  // Compiled on first use; the initialisation of a local static is thread-safe.
  static const CompiledPatterns patterns = [] {
    constexpr std::uint32_t caseless = UREGEX_CASE_INSENSITIVE;
    CompiledPatterns made;
    made.mark = compiled(uR"(©|\(c\)|copyright)", caseless);
    made.secondMark = compiled(uR"(^[\s,]*(?:©|\(c\)|copyright)[\s,]*)", caseless);
    made.years = compiled(uR"(^[\s,]*(?:\d{4}\s*[-–—,]?\s*)+)", 0);
    made.by = compiled(uR"(^[\s,]*(?:by\s+)?)", caseless);
    made.reserved = compiled(uR"(\b(?:all rights reserved|alle rechte vorbehalten)\b.*$)", caseless);
    made.corporate = compiled(
        uR"([\s,]*\b(?:inc|llc|ltd|limited|gmbh|ag|corp|corporation|co|ab|bv|b\.v|oy|pty|sarl|s\.?l|kk|s\.?a|srl|aps)\.?\s*$)",
        caseless);
    return made;
  }();
  return patterns;
}

struct Matchers {
  std::unique_ptr<icu::RegexMatcher> mark;
  std::unique_ptr<icu::RegexMatcher> secondMark;
  std::unique_ptr<icu::RegexMatcher> years;
  std::unique_ptr<icu::RegexMatcher> by;
  std::unique_ptr<icu::RegexMatcher> reserved;
  std::unique_ptr<icu::RegexMatcher> corporate;
};

std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> made(pattern.matcher(status));
  if (U_FAILURE(status)) std::abort();
  return made;
}

// A matcher holds the state of one match, so each thread has its own; making them per call
// would cost about as much as the matching. Each is made when its thread first needs it: most
// text is matched by hand.
using MatcherSlot = std::unique_ptr<icu::RegexMatcher> Matchers::*;
using PatternSlot = std::unique_ptr<icu::RegexPattern> CompiledPatterns::*;

icu::RegexMatcher& threadMatcher(MatcherSlot matcher, PatternSlot pattern) {
  thread_local Matchers matchers;
  std::unique_ptr<icu::RegexMatcher>& made = matchers.*matcher;
  if (!made) made = matcherFor(*(compiledPatterns().*pattern));
  return *made;
}

std::optional<MatchSpan> firstMatch(icu::RegexMatcher& matcher, std::string_view text) {
  Utf8Text input(text);
  matcher.reset(input.get());
  UErrorCode status = U_ZERO_ERROR;
  if (!matcher.find(status) || U_FAILURE(status)) return std::nullopt;
  const MatchSpan span{static_cast<std::size_t>(matcher.start64(status)),
                       static_cast<std::size_t>(matcher.end64(status))};
  if (U_FAILURE(status)) return std::nullopt;
  return span;
}

// The end of a match that starts exactly at `start` of the text the matcher is on.
std::optional<std::size_t> matchEndFrom(icu::RegexMatcher& matcher, std::size_t start) {
  UErrorCode status = U_ZERO_ERROR;
  if (!matcher.lookingAt(static_cast<int64_t>(start), status) || U_FAILURE(status)) return std::nullopt;
  const int64_t end = matcher.end64(status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<std::size_t>(end);
}

std::optional<std::size_t> prefixLength(icu::RegexMatcher& matcher, std::string_view text) {
  Utf8Text input(text);
  matcher.reset(input.get());
  return matchEndFrom(matcher, 0);
}

std::string_view without(std::string_view text, MatchSpan span, std::string& storage) {
  if (span.end == text.size()) return text.substr(0, span.start);
  std::string kept;
  kept.reserve(text.size() - (span.end - span.start));
  kept.append(text.substr(0, span.start)).append(text.substr(span.end));
  storage = std::move(kept);
  return storage;
}

// What "." does not match and what "$" may stand before at the end of the text.
bool isLineTerminator(UChar32 c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool isSpaceOrComma(UChar32 c) { return c == ',' || isPatternSpace(c); }

bool isAsciiLetter(UChar32 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAsciiWordCharacter(UChar32 c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Where the text after the last line break that does not close the text begins; 0 if none.
std::size_t afterLastInnerLineBreak(std::string_view text) {
  const std::uint8_t* bytes = bytesOf(text);
  auto at = static_cast<int32_t>(text.size());
  if (text.ends_with("\r\n")) {
    at -= 2;
  } else if (at > 0) {
    int32_t before = at;
    UChar32 c = 0;
    U8_PREV(bytes, 0, before, c);
    if (isLineTerminator(c)) at = before;
  }
  while (at > 0) {
    const int32_t after = at;
    UChar32 c = 0;
    U8_PREV(bytes, 0, at, c);
    if (isLineTerminator(c)) return static_cast<std::size_t>(after);
  }
  return 0;
}

// Whether a company form may start at `c`: forms are words of letters, so it must be a letter
// with no word character before it (checked here for ASCII; ICU decides the rest).
bool startsWord(UChar32 previous, UChar32 c) {
  if (c < 0x80 && !isAsciiLetter(c)) return false;
  return !(previous >= 0 && previous < 0x80 && isAsciiWordCharacter(previous));
}

// ASCII text by hand, the copyright sign allowed in it. In such text, the patterns' caseless
// letters match their two ASCII cases only (no other ASCII character folds to a letter, and
// the sign has no case), "\s" is tab to carriage return and space, "\d" the ten digits, and
// "\w" letters, digits and the underscore (the sign is none of them); the dashes beside "-" in
// the years pattern are not ASCII. Offsets stay byte offsets, as the patterns give them.
constexpr std::string_view copyrightSign = "\xC2\xA9";

bool isAsciiOrSign(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) continue;
    if (text.substr(at, copyrightSign.size()) != copyrightSign) return false;
    ++at;
  }
  return true;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` holds `word` (lower-case) at `at`, in either case.
bool holdsAt(std::string_view text, std::size_t at, std::string_view word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lowerAscii(text[at + i]) != word[i]) return false;
  }
  return true;
}

bool isAsciiSpace(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 && isPatternSpace(byte);
}

std::size_t skippingSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && isAsciiSpace(text[at])) ++at;
  return at;
}

std::size_t skippingSpacesAndCommas(std::string_view text, std::size_t at) {
  while (at < text.size() && (isAsciiSpace(text[at]) || text[at] == ',')) ++at;
  return at;
}

// The length of the mark "©", "(c)" or "copyright" at `at`, or 0.
std::size_t asciiMarkLengthAt(std::string_view text, std::size_t at) {
  if (text.substr(std::min(at, text.size()), copyrightSign.size()) == copyrightSign) return copyrightSign.size();
  if (holdsAt(text, at, "(c)")) return 3;
  if (holdsAt(text, at, "copyright")) return 9;
  return 0;
}

bool holdsWord(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (holdsAt(text, at, word)) return true;
  }
  return false;
}

// The company forms of `corporate`, each optional dot spelt both ways.
constexpr std::array<std::string_view, 22> asciiCompanyForms = {
    "inc", "llc", "ltd", "limited", "gmbh", "ag", "corp", "corporation", "co",  "ab",  "bv",
    "b.v", "oy",  "pty", "sarl",    "sl",   "s.l", "kk",  "sa",          "s.a", "srl", "aps"};

// Where `corporate` matches when tried at `start` of ASCII text: white space and commas, a form
// at a word's start, one dot and white space to the end.
std::optional<std::size_t> asciiCompanyFormEnd(std::string_view text, std::size_t start) {
  const std::size_t form = skippingSpacesAndCommas(text, start);
  if (form > 0 && isAsciiWordCharacter(static_cast<unsigned char>(text[form - 1]))) return std::nullopt;
  for (const std::string_view each : asciiCompanyForms) {
    if (!holdsAt(text, form, each)) continue;
    std::size_t at = form + each.size();
    if (at < text.size() && text[at] == '.') ++at;
    if (skippingSpaces(text, at) == text.size()) return text.size();
  }
  return std::nullopt;
}

} // namespace

Utf8Text::Utf8Text(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  utext_openUTF8(&text_, text.data(), static_cast<int64_t>(text.size()), &status);
}

Utf8Text::~Utf8Text() { utext_close(&text_); }

// ICU's "\s" is the White_Space property: besides the Z separators, tab, line feed, form feed
// and carriage return it holds the line tabulation (U+000B) and next line (U+0085).
bool isPatternSpace(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

std::optional<MatchSpan> findMark(std::string_view text, Matching matching) {
  if (matching == Matching::fastest && isAsciiOrSign(text)) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (const std::size_t length = asciiMarkLengthAt(text, at)) return MatchSpan{at, at + length};
    }
    return std::nullopt;
  }
  return firstMatch(threadMatcher(&Matchers::mark, &CompiledPatterns::mark), text);
}

std::optional<std::size_t> secondMarkLength(std::string_view text, Matching matching) {
  if (matching == Matching::fastest && isAsciiOrSign(text)) {
    const std::size_t mark = skippingSpacesAndCommas(text, 0);
    const std::size_t length = asciiMarkLengthAt(text, mark);
    if (length == 0) return std::nullopt;
    return skippingSpacesAndCommas(text, mark + length);
  }
  return prefixLength(threadMatcher(&Matchers::secondMark, &CompiledPatterns::secondMark), text);
}

std::optional<std::size_t> yearsLength(std::string_view text, Matching matching) {
  if (matching == Matching::fastest && isAsciiOrSign(text)) {
    auto isDigit = [&text](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
    std::size_t at = skippingSpacesAndCommas(text, 0);
    bool found = false;
    while (text.size() - at >= 4 && isDigit(at) && isDigit(at + 1) && isDigit(at + 2) && isDigit(at + 3)) {
      found = true;
      at = skippingSpaces(text, at + 4);
      if (at < text.size() && (text[at] == '-' || text[at] == ',')) ++at;
      at = skippingSpaces(text, at);
    }
    if (!found) return std::nullopt;
    return at;
  }
  return prefixLength(threadMatcher(&Matchers::years, &CompiledPatterns::years), text);
}

std::size_t byLength(std::string_view text, Matching matching) {
  if (matching == Matching::fastest && isAsciiOrSign(text)) {
    const std::size_t word = skippingSpacesAndCommas(text, 0);
    if (holdsAt(text, word, "by") && word + 2 < text.size() && isAsciiSpace(text[word + 2])) {
      return skippingSpaces(text, word + 2);
    }
    return word;
  }
  return prefixLength(threadMatcher(&Matchers::by, &CompiledPatterns::by), text).value_or(0);
}

std::string_view removingReservation(std::string_view text, std::string& storage, Matching matching) {
  // ".*$" cannot pass a line break that does not close the text, so only the text after the
  // last such break can hold a match; searching just there keeps the search linear. A match runs
  // to the end, so there is at most one. The break before the part is no word character, so
  // "\b" reads the part's start as it would in the whole text.
  const std::size_t partStart = afterLastInnerLineBreak(text);
  // ASCII text without either phrase cannot match; with one, the pattern decides.
  const std::string_view part = text.substr(partStart);
  if (matching == Matching::fastest && isAsciiOrSign(part) && !holdsWord(part, "all rights reserved") &&
      !holdsWord(part, "alle rechte vorbehalten")) {
    return text;
  }
  const std::optional<MatchSpan> match = firstMatch(threadMatcher(&Matchers::reserved, &CompiledPatterns::reserved), text.substr(partStart));
  if (!match) return text;
  return without(text, {partStart + match->start, partStart + match->end}, storage);
}

std::string_view removingCompanyForm(std::string_view text, std::string& storage, Matching matching) {
  // The pattern is anchored at the end, yet a search tries it at every position, and inside a
  // long run of white space each try backtracks through the whole run. Only a few positions
  // can start the leftmost match: the form ends where the trailing dots, white space and line
  // breaks begin; it holds no white space or comma and is at most `longestCompanyForm`
  // characters long; and the match starts either with the run of white space and commas before
  // the form or, without one, at the form itself, which then starts a word.
  const std::uint8_t* bytes = bytesOf(text);
  const auto length = static_cast<int32_t>(text.size());
  int32_t formEnd = length;
  while (formEnd > 0) {
    int32_t before = formEnd;
    UChar32 c = 0;
    U8_PREV(bytes, 0, before, c);
    if (c != '.' && !isPatternSpace(c) && !isLineTerminator(c)) break;
    formEnd = before;
  }
  int32_t formFloor = formEnd;
  UChar32 beforeFloor = U_SENTINEL;
  for (int characters = 0; formFloor > 0; ++characters) {
    int32_t before = formFloor;
    U8_PREV(bytes, 0, before, beforeFloor);
    if (isSpaceOrComma(beforeFloor) || characters == longestCompanyForm) break;
    formFloor = before;
    beforeFloor = U_SENTINEL;
  }

  const bool byHand = matching == Matching::fastest && isAsciiOrSign(text);
  icu::RegexMatcher* matcher = nullptr;
  std::optional<Utf8Text> input;
  if (!byHand) {
    matcher = &threadMatcher(&Matchers::corporate, &CompiledPatterns::corporate);
    input.emplace(text);
    matcher->reset(input->get());
  }
  UChar32 previous = beforeFloor;
  for (int32_t at = formFloor; at < formEnd;) {
    int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    const bool afterRun = start == formFloor && (start == 0 || isSpaceOrComma(previous));
    if (afterRun) {
      while (start > 0) {
        int32_t before = start;
        UChar32 spaceOrComma = 0;
        U8_PREV(bytes, 0, before, spaceOrComma);
        if (!isSpaceOrComma(spaceOrComma)) break;
        start = before;
      }
    }
    if (afterRun || startsWord(previous, c)) {
      const auto from = static_cast<std::size_t>(start);
      if (const std::optional<std::size_t> end = byHand ? asciiCompanyFormEnd(text, from) : matchEndFrom(*matcher, from)) {
        return without(text, {static_cast<std::size_t>(start), *end}, storage);
      }
    }
    previous = c;
  }
  return text;
}

} // namespace orvane::Vendor::Patterns
