#pragma once

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The copyright patterns and the few ways Vendor applies them, on UTF-8 text in place.
namespace orvane::Vendor {

/// A read-only ICU view of UTF-8 bytes: no copy, and native indexes are byte offsets.
class Utf8Text {
public:
  explicit Utf8Text(std::string_view text);
  ~Utf8Text();
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;

  UText* get() { return &text_; }

private:
  UText text_ = UTEXT_INITIALIZER;
};

/// One matcher per pattern, owned by the calling thread. The patterns behind them are compiled
/// once per process and shared.
struct CopyrightMatchers {
  std::unique_ptr<icu::RegexMatcher> mark;
  std::unique_ptr<icu::RegexMatcher> secondMark;
  std::unique_ptr<icu::RegexMatcher> years;
  std::unique_ptr<icu::RegexMatcher> by;
  std::unique_ptr<icu::RegexMatcher> reserved;
  std::unique_ptr<icu::RegexMatcher> corporate;
};

/// The calling thread's matchers.
CopyrightMatchers& copyrightMatchers();

/// Byte offsets of a match.
struct MatchSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

/// The first match anywhere in `text`; no value when there is none.
std::optional<MatchSpan> firstMatch(icu::RegexMatcher& matcher, std::string_view text);

/// The length in bytes of a match at the start of `text`; no value when none starts there.
std::optional<std::size_t> prefixMatch(icu::RegexMatcher& matcher, std::string_view text);

/// `text` with every match removed: `text` itself when there is none, else a view of `storage`,
/// which is overwritten (`text` may view it).
std::string_view removingMatches(icu::RegexMatcher& matcher, std::string_view text, std::string& storage);

} // namespace orvane::Vendor
