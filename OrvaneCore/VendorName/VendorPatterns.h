#pragma once

#include <unicode/umachine.h>
#include <unicode/utext.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The six copyright patterns and how the holder search applies them. They work on UTF-8 text in
// place: offsets are byte offsets into the text given.
namespace orvane::Vendor::Patterns {

/// Byte offsets of a match.
struct MatchSpan {
  std::size_t start = 0;
  std::size_t end = 0;

  bool operator==(const MatchSpan&) const = default;
};

/// How a pattern is applied: ASCII text is matched by hand, which gives the same results in a
/// fraction of the time, unless the regular expressions alone are asked for (to compare).
enum class Matching { fastest, regexOnly };

/// The first copyright sign, "(c)" or word "copyright" anywhere in `text`, any case.
std::optional<MatchSpan> findMark(std::string_view text, Matching matching = Matching::fastest);

/// The length of a second mark with its white space and commas at the start of `text`.
std::optional<std::size_t> secondMarkLength(std::string_view text, Matching matching = Matching::fastest);

/// The length of a run of four-digit years at the start of `text`.
std::optional<std::size_t> yearsLength(std::string_view text, Matching matching = Matching::fastest);

/// The length of the white space, commas and one word "by" at the start of `text` (may be 0).
std::size_t byLength(std::string_view text, Matching matching = Matching::fastest);

/// `text` without the reservation phrase ("all rights reserved", "alle Rechte vorbehalten") and
/// what follows it. Returns a view of `text`, or of `storage` when a middle part went; `storage`
/// is overwritten, and `text` may view it.
std::string_view removingReservation(std::string_view text, std::string& storage,
                                     Matching matching = Matching::fastest);

/// `text` without one trailing company form ("Inc", "GmbH", …) and the white space and commas
/// before it. Returns as `removingReservation` does.
std::string_view removingCompanyForm(std::string_view text, std::string& storage,
                                     Matching matching = Matching::fastest);

/// True for what the patterns' "\s" matches: the Unicode White_Space characters.
bool isPatternSpace(UChar32 c);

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

} // namespace orvane::Vendor::Patterns
