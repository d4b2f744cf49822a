#include "Vendor/VendorPatterns.h"

#include <cstdlib>

namespace orvane::Vendor {

namespace {

struct CopyrightPatterns {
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
  std::unique_ptr<icu::RegexPattern> made(icu::RegexPattern::compile(icu::UnicodeString(pattern), flags, where, status));
  if (U_FAILURE(status)) std::abort();
  return made;
}

const CopyrightPatterns& copyrightPatterns() {
  // Compiled on first use; the initialisation of a local static is thread-safe.
  static const CopyrightPatterns patterns = [] {
    constexpr std::uint32_t caseless = UREGEX_CASE_INSENSITIVE;
    CopyrightPatterns made;
    made.mark = compiled(uR"(©|\(c\)|copyright)", caseless);
    made.secondMark = compiled(uR"(^[\s,]*(?:©|\(c\)|copyright)[\s,]*)", caseless);
    // The group repeats, so ranges and lists go in one match: "2019-2021 Foo" loses "2019-2021 ".
    made.years = compiled(uR"(^[\s,]*(?:\d{4}\s*[-–—,]?\s*)+)", 0);
    // Every part is optional, so this matches any text, possibly with length 0. "by Foo" matches 3
    // bytes, "Bylaw" none, because white space must follow the word.
    made.by = compiled(uR"(^[\s,]*(?:by\s+)?)", caseless);
    made.reserved = compiled(uR"(\b(?:all rights reserved|alle rechte vorbehalten)\b.*$)", caseless);
    // One match takes a single suffix with the separators before it: "Foo Co., Ltd." loses ",
    // Ltd." and keeps "Foo Co.". The word boundary leaves "Zinc" whole.
    made.corporate = compiled(
        uR"([\s,]*\b(?:inc|llc|ltd|limited|gmbh|ag|corp|corporation|co|ab|bv|b\.v|oy|pty|sarl|s\.?l|kk|s\.?a|srl|aps)\.?\s*$)",
        caseless);
    return made;
  }();
  return patterns;
}

// A matcher refers to its pattern, which must therefore outlive it.
std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> made(pattern.matcher(status));
  if (U_FAILURE(status)) std::abort();
  return made;
}

// ICU's native indexes for UTF-8 input count bytes, so they fit `substr` directly.
std::size_t byteOffset(int64_t nativeIndex) { return static_cast<std::size_t>(nativeIndex); }

} // namespace

Utf8Text::Utf8Text(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  utext_openUTF8(&text_, text.data(), static_cast<int64_t>(text.size()), &status);
}

Utf8Text::~Utf8Text() { utext_close(&text_); }

CopyrightMatchers& copyrightMatchers() {
  // A matcher holds the state of one match, so each thread has its own; making one per call
  // would cost more than the matching.
  thread_local CopyrightMatchers matchers = [] {
    const CopyrightPatterns& patterns = copyrightPatterns();
    return CopyrightMatchers{matcherFor(*patterns.mark),     matcherFor(*patterns.secondMark),
                             matcherFor(*patterns.years),    matcherFor(*patterns.by),
                             matcherFor(*patterns.reserved), matcherFor(*patterns.corporate)};
  }();
  return matchers;
}

std::optional<MatchSpan> firstMatch(icu::RegexMatcher& matcher, std::string_view text) {
  Utf8Text input(text);
  // The matcher is reused and still refers to its previous text until this call, which also puts
  // the search back at the start.
  matcher.reset(input.get());
  UErrorCode status = U_ZERO_ERROR;
  if (!matcher.find(status) || U_FAILURE(status)) return std::nullopt;
  const MatchSpan span{byteOffset(matcher.start64(status)), byteOffset(matcher.end64(status))};
  if (U_FAILURE(status)) return std::nullopt;
  return span;
}

// The match must begin at the first byte but need not reach the end. A result of 0 is an empty
// match, distinct from no match.
std::optional<std::size_t> prefixMatch(icu::RegexMatcher& matcher, std::string_view text) {
  Utf8Text input(text);
  matcher.reset(input.get());
  UErrorCode status = U_ZERO_ERROR;
  if (!matcher.lookingAt(status) || U_FAILURE(status)) return std::nullopt;
  const std::size_t end = byteOffset(matcher.end64(status));
  if (U_FAILURE(status)) return std::nullopt;
  return end;
}

// The result views `storage` after a removal and `text` otherwise, so both must outlive it. With
// "(c)" as the match, "a(c)b(c)d" is gathered as "a", "b" and the tail "d", giving "abd".
std::string_view removingMatches(icu::RegexMatcher& matcher, std::string_view text, std::string& storage) {
  Utf8Text input(text);
  matcher.reset(input.get());
  UErrorCode status = U_ZERO_ERROR;
  std::string kept;
  std::size_t copiedUpTo = 0;
  bool found = false;
  while (matcher.find(status) && U_SUCCESS(status)) {
    const std::size_t start = byteOffset(matcher.start64(status));
    kept.append(text.substr(copiedUpTo, start - copiedUpTo));
    copiedUpTo = byteOffset(matcher.end64(status));
    found = true;
  }
  if (!found) return text;
  kept.append(text.substr(copiedUpTo));
  storage = std::move(kept);
  return storage;
}

} // namespace orvane::Vendor
