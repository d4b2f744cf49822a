#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace orvane::Text {

/// The ICU locale ID for ordering text, from the environment values a POSIX program would read:
/// the first of `lcAll`, `lcCollate` and `lang` that is set and not empty. "C", "POSIX" or no
/// value give the root locale (""). The codeset (".UTF-8") and any "@modifier" are dropped.
std::string collationLocaleID(const char* lcAll, const char* lcCollate, const char* lang);

/// The same for the process environment (LC_ALL, LC_COLLATE, LANG), read at each call.
std::string collationLocaleIDFromEnvironment();

/// Locale-aware ordering of UTF-8 text for people, ignoring case (ICU collation at secondary
/// strength). The one-character text U+FFFF ranks after all ordinary text. Not for use from
/// several threads at once; `forCurrentThread()` hands each thread its own.
class Collation {
public:
  /// Ordering for the ICU locale `localeID` ("" is the root locale). An unknown locale gets
  /// ICU's fallback, in the end the root collation.
  explicit Collation(const std::string& localeID);
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  /// The user's ordering: made from the environment once per process, at first use, and
  /// cloned once for each calling thread.
  static const Collation& forCurrentThread();

  /// Negative when `a` ranks first, zero when the two rank the same, positive otherwise.
  int compare(std::string_view a, std::string_view b) const;

  /// Bytes that compare (as unsigned bytes, shorter prefix first) exactly like `compare`.
  std::string sortKey(std::string_view text) const;

private:
  explicit Collation(std::unique_ptr<icu::Collator> collator);

  std::unique_ptr<icu::Collator> collator_;
};

} // namespace orvane::Text
