/*
 * Orders UTF-8 text for people through ICU. A locale name taken from environment values selects
 * one collator for the process, and each thread clones it on first use and keeps the copy.
 * Comparisons and sort keys go through the collator an object holds, or work on the plain bytes
 * when it holds none.
 */
#include "Text/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>

namespace orvane::Text {

namespace {

std::unique_ptr<icu::Collator> makeCollator(const std::string& localeID) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(localeID.c_str()), status));
  if (U_FAILURE(status) || !collator) {
    // ICU calls do nothing when handed a status that already holds a failure, so it is cleared
    // before the root locale is tried.
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
  }
  // Case is a tertiary difference, so secondary strength ignores it while keeping accents.
  collator->setStrength(icu::Collator::SECONDARY);
  return collator;
}

// Creating a collator loads tailoring data, so the process makes one and threads clone it.
const icu::Collator* processCollator() {
  // The environment is read only on the first call; changing the variables later does not alter
  // this collator.
  static const std::unique_ptr<icu::Collator> collator = makeCollator(collationLocaleIDFromEnvironment());
  return collator.get();
}

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

std::string collationLocaleID(const char* lcAll, const char* lcCollate, const char* lang) {
  std::string_view chosen;
  for (const char* value : {lcAll, lcCollate, lang}) {
    if (value != nullptr && *value != '\0') {
      chosen = value;
      break;
    }
  }
  // Without either character the search gives npos and the whole name stays. "de_DE.UTF-8" becomes
  // "de_DE"; "C.UTF-8" becomes "C", which the next test turns into the root locale.
  chosen = chosen.substr(0, chosen.find_first_of(".@"));
  if (chosen == "C" || chosen == "POSIX") return {};
  return std::string(chosen);
}

std::string collationLocaleIDFromEnvironment() {
  return collationLocaleID(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG"));
}

Collation::Collation(const std::string& localeID) : collator_(makeCollator(localeID)) {}

Collation::Collation(std::unique_ptr<icu::Collator> collator) : collator_(std::move(collator)) {}

Collation::~Collation() = default;

const Collation& Collation::forCurrentThread() {
  thread_local const Collation collation([] {
    const icu::Collator* shared = processCollator();
    return std::unique_ptr<icu::Collator>(shared ? shared->clone() : nullptr);
  }());
  return collation;
}

int Collation::compare(std::string_view a, std::string_view b) const {
  // Without collation data (ICU built without it) byte order is the best left.
  if (!collator_) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator_->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                             icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b);
  return static_cast<int>(result);
}

std::string Collation::sortKey(std::string_view text) const {
  if (!collator_) return std::string(text);
  const icu::UnicodeString value = unicode(text);
  std::string key(64, '\0');
  // The call returns the length the key needs even when the buffer is too small. A key of up to 64
  // bytes is done in one call; one of 100 bytes grows the buffer to 100 and is written by the
  // second.
  auto length = collator_->getSortKey(value, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(length));
    length = collator_->getSortKey(value, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  }
  // The length counts the terminating zero byte, which the string does not need.
  key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  return key;
}

} // namespace orvane::Text
