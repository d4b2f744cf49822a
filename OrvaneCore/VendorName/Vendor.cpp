#include "VendorName/Vendor.h"

#include "Text/Unicode.h"
#include "VendorName/VendorPatterns.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace orvane::Vendor {

namespace {

constexpr std::size_t minimumNameLength = 2;
constexpr std::size_t maximumNameLength = 79;

constexpr std::array<std::string_view, 3> copyrightKeys = {"NSHumanReadableCopyright", "CFBundleGetInfoString",
                                                           "CFBundleVersion"};

constexpr std::array<std::string_view, 16> identifierFirstComponents = {
    "com", "net", "org", "de", "uk", "io", "co", "se", "fr", "jp", "nl", "ch", "at", "eu", "dev", "app"};

bool isAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The marks match the word "copyright" only in ASCII letters (no other character case-folds to
// one of its letters), so comparing ASCII case-insensitively is the same as lower-casing first.
bool containsWordCopyright(std::string_view text) {
  constexpr std::string_view word = "copyright";
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [](char a, char b) { return asciiLower(a) == b; }) != text.end();
}

bool isTheWordCopyright(std::string_view text) { return text.size() == 9 && containsWordCopyright(text); }

// Every mark holds a 'c' of either case or the sign U+00A9 (bytes C2 A9), so a text without
// them needs no pattern at all.
bool mayHoldMark(std::string_view text) { return text.find_first_of("cC\xA9") != std::string_view::npos; }

// A character break iterator per thread: creating one loads rule data.
icu::BreakIterator& characterBreaks() {
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) std::abort();
    return made;
  }();
  return *iterator;
}

// The first non-empty piece between ".", ";" and line feeds. A separator counts only as a
// character of its own: a carriage return and line feed form one character, and so does a dot
// with a combining mark after it.
std::string_view firstPiece(std::string_view text) {
  Patterns::Utf8Text input(text);
  icu::BreakIterator* breaks = nullptr;
  auto standsAlone = [&](std::size_t at) {
    // Only characters beyond ASCII join a separator, except a carriage return before a line feed.
    const bool asciiBefore = at == 0 || isAsciiByte(text[at - 1]);
    const bool asciiAfter = at + 1 == text.size() || isAsciiByte(text[at + 1]);
    if (asciiBefore && asciiAfter) return !(text[at] == '\n' && at > 0 && text[at - 1] == '\r');
    if (breaks == nullptr) {
      icu::BreakIterator& iterator = characterBreaks();
      UErrorCode status = U_ZERO_ERROR;
      iterator.setText(input.get(), status);
      if (U_FAILURE(status)) return true;
      breaks = &iterator;
    }
    return breaks->isBoundary(static_cast<int32_t>(at)) && breaks->isBoundary(static_cast<int32_t>(at + 1));
  };

  constexpr std::string_view separators = ".;\n";
  std::size_t pieceStart = 0;
  for (std::size_t at = text.find_first_of(separators); at != std::string_view::npos;
       at = text.find_first_of(separators, at + 1)) {
    if (!standsAlone(at)) continue;
    if (at > pieceStart) return text.substr(pieceStart, at - pieceStart);
    pieceStart = at + 1;
  }
  return text.substr(pieceStart);
}

// Whether the text is 2 to 79 user-perceived characters long. Each character takes a byte at
// least, and no two ASCII characters share one but a carriage return and line feed, so most
// names need no counting.
bool hasNameLength(std::string_view text) {
  const auto asciiCount = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return isAsciiByte(c) && c != '\n'; }));
  if (text.size() <= maximumNameLength && asciiCount >= minimumNameLength) return true;
  const std::size_t length = Text::graphemeCount(text);
  return length >= minimumNameLength && length <= maximumNameLength;
}

// Every run of white space becomes one space, then both ends are trimmed.
std::string collapsingWhitespace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  bool inSpace = false;
  for (int32_t at = 0; at < length;) {
    const int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (Patterns::isPatternSpace(c)) {
      if (!inSpace) out.push_back(' ');
      inSpace = true;
      continue;
    }
    inSpace = false;
    out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
  }
  const std::string_view trimmed = Text::trimmingWhitespaceAndNewlines(out);
  const auto leading = static_cast<std::size_t>(trimmed.data() - out.data());
  out.erase(leading + trimmed.size());
  out.erase(0, leading);
  return out;
}

std::optional<std::string> fromComponentName(const PlistDictionary& info) {
  const PlistValue* value = info.find("AudioComponents");
  const PlistArray* components = value == nullptr ? nullptr : value->asArray();
  if (components == nullptr || components->empty()) return std::nullopt;
  const bool allDictionaries = std::all_of(components->begin(), components->end(),
                                           [](const PlistValue& component) { return component.asDictionary(); });
  if (!allDictionaries) return std::nullopt;

  const std::optional<std::string_view> name = components->front().asDictionary()->string("name");
  if (!name) return std::nullopt;
  // Component names read "Maker: Product".
  const std::size_t colon = name->find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view maker = Text::trimmingSpacesAndTabs(name->substr(0, colon));
  if (maker.empty()) return std::nullopt;
  return std::string(maker);
}

// The holder of each copyright text met lately, for every thread of a scan. A maker's
// plugins, and each plugin's formats, most often share one text, and matching it takes longer
// than the rest of the bundle's reading. The texts are held in shards, so that threads seldom
// wait for one another; a full shard is emptied.
class RecentHolders {
public:
  std::optional<std::string> of(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    Shard& shard = shards_[hash % shardCount];
    {
      const std::lock_guard guard(shard.lock);
      const auto found = shard.holders.find(text);
      if (found != shard.holders.end()) return found->second;
    }
    std::optional<std::string> holder = copyrightHolder(text);
    const std::lock_guard guard(shard.lock);
    if (shard.holders.size() >= textsPerShard) shard.holders.clear();
    shard.holders.emplace(std::string(text), holder);
    return holder;
  }

private:
  static constexpr std::size_t shardCount = 16;
  static constexpr std::size_t textsPerShard = 128;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Shard {
    std::mutex lock;
    std::unordered_map<std::string, std::optional<std::string>, Hash, std::equal_to<>> holders;
  };
  std::array<Shard, shardCount> shards_;
};

std::optional<std::string> fromCopyrightKeys(const PlistDictionary& info) {
  // Never destroyed: a scan's thread may still be reading while the program exits.
  static RecentHolders& recent = *new RecentHolders;
  for (const std::string_view key : copyrightKeys) {
    const std::optional<std::string_view> text = info.string(key);
    if (!text) continue;
    if (std::optional<std::string> holder = recent.of(*text)) return holder;
  }
  return std::nullopt;
}

// "com.example-audio.synth" names its maker in the second piece.
std::optional<std::string> fromIdentifier(const PlistDictionary& info) {
  const std::optional<std::string_view> identifier = info.string("CFBundleIdentifier");
  if (!identifier) return std::nullopt;

  std::array<std::string_view, 2> firstPieces;
  std::size_t pieceCount = 0;
  for (std::size_t start = 0; start <= identifier->size() && pieceCount < 3;) {
    const std::size_t dot = std::min(identifier->find('.', start), identifier->size());
    if (dot > start) {
      if (pieceCount < firstPieces.size()) firstPieces[pieceCount] = identifier->substr(start, dot - start);
      ++pieceCount;
    }
    start = dot + 1;
  }
  if (pieceCount < 3) return std::nullopt;
  const std::string first = Text::lowercased(firstPieces[0]);
  if (std::find(identifierFirstComponents.begin(), identifierFirstComponents.end(), first) ==
      identifierFirstComponents.end()) {
    return std::nullopt;
  }

  std::string words;
  words.reserve(firstPieces[1].size());
  bool afterJoiner = false;
  for (const char c : firstPieces[1]) {
    const bool isJoiner = c == '-' || c == '_';
    if (!isJoiner) words.push_back(c);
    else if (!afterJoiner) words.push_back(' ');
    afterJoiner = isJoiner;
  }
  return Text::capitalized(words);
}

} // namespace

std::optional<std::string> copyrightHolder(std::optional<std::string_view> text) {
  if (!text || !mayHoldMark(*text)) return std::nullopt;

  const std::optional<Patterns::MatchSpan> mark = Patterns::findMark(*text);
  if (!mark) return std::nullopt;
  bool hasSymbol = !isTheWordCopyright(text->substr(mark->start, mark->end - mark->start));
  std::string_view rest = text->substr(mark->end);

  if (const std::optional<std::size_t> second = Patterns::secondMarkLength(rest)) {
    if (!containsWordCopyright(rest.substr(0, *second))) hasSymbol = true;
    rest.remove_prefix(*second);
  }
  // The bare word counts only when a year follows it.
  const std::optional<std::size_t> years = Patterns::yearsLength(rest);
  if (!years && !hasSymbol) return std::nullopt;
  rest.remove_prefix(years.value_or(0));
  rest.remove_prefix(Patterns::byLength(rest));

  std::string storage;
  std::string_view name = firstPiece(rest);
  name = Patterns::removingReservation(name, storage);
  name = Patterns::removingCompanyForm(name, storage);

  std::string holder = collapsingWhitespace(name);
  if (!hasNameLength(holder)) return std::nullopt;
  return holder;
}

std::optional<std::string> from(const PlistDictionary* info) {
  if (info == nullptr) return std::nullopt;
  if (std::optional<std::string> name = fromComponentName(*info)) return name;
  if (std::optional<std::string> name = fromCopyrightKeys(*info)) return name;
  return fromIdentifier(*info);
}

} // namespace orvane::Vendor
