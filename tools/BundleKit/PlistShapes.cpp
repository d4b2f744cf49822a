/*
 * Builds property lists for exercising a reader, some as plain text and one through libplist. The
 * binary form is assembled as a node tree and serialised by the library, while the XML forms are
 * joined from strings, so they can carry malformed content that a serialiser would not write.
 * Random documents come from a recursive generator that takes each choice from one seeded engine,
 * so the order of the draws decides the text.
 */
#include "BundleKit/PlistShapes.h"

#include <plist/plist.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

namespace orvane::BundleKit {

namespace {

// Freeing a libplist node frees its children too, so one owner for the root covers whatever has
// been attached to it.
struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};

// Pads to seven digits, so numbered("item", 42) gives "item0000042" and names keep one length up
// to 9,999,999. The size test stops the unsigned subtraction from wrapping on longer numbers.
std::string numbered(std::string_view prefix, std::size_t i) {
  const std::string digits = std::to_string(i);
  return std::string(prefix) + std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

// Leaves the plist and dict elements open; what follows must be whole key and value pairs, then
// xmlTail.
const char* xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
const char* xmlTail = "</dict>\n</plist>\n";

class RandomPlist {
public:
  explicit RandomPlist(std::uint32_t seed) : random_(seed) {}

  // One document in eight, on average, has no plist element around its value.
  std::string document(int maxDepth) {
    std::string text;
    if (chance(4)) text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (chance(3)) text += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n";
    if (chance(6)) text += "<!-- made -->";
    const bool wrapped = !chance(8);
    if (wrapped) text += chance(2) ? "<plist version=\"1.0\">" : "<plist>";
    space(text);
    value(text, maxDepth);
    space(text);
    if (wrapped) text += "</plist>";
    if (chance(4)) text += "\n";
    return text;
  }

private:
  // Each call advances the shared engine, so adding, removing or reordering a draw changes what
  // existing seeds produce. The standard leaves the distribution's algorithm to the library, so a
  // seed may also give other text on another platform.
  bool chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  // Choices are equally likely, so listing one twice doubles its weight: the two empty entries in
  // space() make up a third of its draws.
  template <std::size_t n>
  std::string_view from(const std::array<std::string_view, n>& choices) {
    return choices[static_cast<std::size_t>(pick(static_cast<int>(n)))];
  }

  void space(std::string& text) {
    static constexpr std::array<std::string_view, 6> spaces = {"", "", "\n", "\n\t", "  ", "\r\n "};
    text += from(spaces);
    if (chance(12)) text += "<!-- c -->";
  }

  // Text for a string or key: plain words, entities, CDATA, whitespace, UTF-8, comments.
  std::string words() {
    // Up to four pieces are joined, so neighbours can mix. Some are not legal XML text: "&#xD800;"
    // names a surrogate, and a bare "]]>" may not stand outside CDATA. "&#1114111;" is U+10FFFF,
    // the last code point.
    static constexpr std::array<std::string_view, 24> pieces = {
        "Demo", " Synth ", "", "&amp;", "&lt;", "&gt;", "&apos;", "&quot;", "&#65;", "&#x42;", "&#x1F600;",
        "&#xD800;", "<![CDATA[a<b&c]]>", "<![CDATA[]]>", "\xC2\xB7", "\xE2\x80\xAE", " ", "\t", "\n", "\r\n",
        "<!-- note -->", "]]>", "a>b", "&#1114111;"};
    std::string text;
    const int count = pick(5);
    for (int i = 0; i < count; ++i) text += from(pieces);
    return text;
  }

  // Content goes in unescaped, since callers pass markup on purpose. Empty content takes the
  // self-closing form half the time.
  void element(std::string& text, std::string_view name, const std::string& content) {
    if (content.empty() && chance(2)) {
      text += "<";
      text += name;
      text += chance(2) ? "/>" : " />";
      return;
    }
    text += "<";
    text += name;
    text += ">";
    text += content;
    text += "</";
    text += name;
    text += ">";
  }

  void value(std::string& text, int depth) {
    // Kinds 8 and 9 are the containers, so at depth 0 the draw stops at 7 and the recursion ends.
    const int kind = pick(depth > 0 ? 10 : 8);
    switch (kind) {
    case 0: element(text, "string", words()); break;
    case 1: {
      // Includes values around the 64-bit limits: 18446744073709551615 is the largest unsigned
      // one, and -9223372036854775809 is one below the smallest signed one.
      static constexpr std::array<std::string_view, 14> integers = {
          "0", "7", "-1", "+5", " 12 ", "0x1F", "010", "12abc", "", "18446744073709551615", "99999999999999999999",
          "-9223372036854775809", "--5", "<![CDATA[42]]>"};
      element(text, "integer", std::string(from(integers)));
      break;
    }
    case 2: {
      static constexpr std::array<std::string_view, 10> reals = {"1.5", "-0.25", "1e300", "abc", "", " 2e3x",
                                                                 "nan", "-inf", "0x1p3", "3.14159265358979"};
      element(text, "real", std::string(from(reals)));
      break;
    }
    case 3: text += chance(2) ? "<true/>" : "<false/>"; break;
    case 4: {
      // The 1901 date lies 2^31 seconds before 1970, the lowest a signed 32-bit time can hold.
      static constexpr std::array<std::string_view, 9> dates = {
          "2001-01-01T00:00:10Z", "2024-02-29T23:59:59Z", "1970-01-01T00:00:00Z", "9999-12-31T23:59:59Z",
          "garbage", "", "2020-13-45T99:99:99Z", "2001-01-01T00:00:10.5Z", "1901-12-13T20:45:52Z"};
      element(text, "date", std::string(from(dates)));
      break;
    }
    case 5: {
      static constexpr std::array<std::string_view, 9> data = {"AAEC", "\n\tAAEC\n\tAwQF\n", "AA==", "AB==AAAA",
                                                               "A!B", "AAE", "", "====", "SGVsbG8gd29ybGQ="};
      element(text, "data", std::string(from(data)));
      break;
    }
    // Puts a key element where a value belongs, which the plist format does not allow.
    case 6: element(text, "key", words()); break;
    case 7: element(text, "string", std::string(static_cast<std::size_t>(pick(40)), 'x')); break;
    case 8: {
      // Both tags are written even with no items, so containers never take the short form that
      // element() can give.
      text += "<array>";
      const int count = pick(6);
      for (int i = 0; i < count; ++i) {
        space(text);
        value(text, depth - 1);
      }
      space(text);
      text += "</array>";
      break;
    }
    default: {
      static constexpr std::array<std::string_view, 6> keys = {"CFBundleName", "AudioComponents", "a", "",
                                                               "CF$UID", "name"};
      text += "<dict>";
      const int count = pick(7);
      for (int i = 0; i < count; ++i) {
        space(text);
        text += "<key>";
        // Two keys in three come from the six fixed ones, which makes repeats within a dictionary
        // common.
        text += chance(3) ? words() : std::string(from(keys));
        text += "</key>";
        space(text);
        value(text, depth - 1);
      }
      space(text);
      text += "</dict>";
      break;
    }
    }
  }

  std::mt19937 random_;
};

} // namespace

std::vector<std::uint8_t> binaryWithLargeArrays(std::size_t count) {
  const std::unique_ptr<void, PlistFree> root(plist_new_dict());
  for (const char* key : {"CFBundleName", "AudioComponents"}) {
    plist_t array = plist_new_array();
    // Appending hands the new string to the array, as setting the item below hands the array to
    // the root, so neither is freed here.
    for (std::size_t i = 0; i < count; ++i) plist_array_append_item(array, plist_new_string(numbered("item", i).c_str()));
    plist_dict_set_item(root.get(), key, array);
  }
  plist_dict_set_item(root.get(), "CFBundleExecutable", plist_new_string("Demo"));
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(root.get(), &bytes, &length);
  // The buffer was allocated by libplist, so it is copied out before being released.
  std::vector<std::uint8_t> out(bytes, bytes + length);
  std::free(bytes);
  return out;
}

std::string xmlWithManyKeys(std::size_t count) {
  std::string text = xmlHead;
  text += "\t<key>CFBundleExecutable</key>\n\t<string>Demo</string>\n";
  // Four-character keys on one line, 22 bytes an entry: 700,000 of them fit the 16 MiB cap.
  static constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (std::size_t i = 0; i < count; ++i) {
    text += "<key>";
    // Writes i in base 62, lowest digit first: 63 gives "1100". Four places keep keys distinct up
    // to 62^4, or 14,776,336 entries; after that they repeat.
    for (std::size_t rest = i, place = 0; place < 4; ++place, rest /= digits.size()) text += digits[rest % digits.size()];
    text += "</key><true/>";
  }
  // Placed after the bulk, so a reader going front to back meets this key last.
  text += "\n\t<key>CFBundleName</key>\n\t<string>Demo Synth</string>\n";
  return text + xmlTail;
}

std::string xmlWithLargeArray(std::size_t count) {
  std::string text = xmlHead;
  text += "\t<key>CFBundleExecutable</key>\n\t<string>Demo</string>\n\t<key>AudioComponents</key>\n\t<array>\n";
  for (std::size_t i = 0; i < count; ++i) {
    text += "\t\t<dict><key>name</key><string>" + numbered("Maker: Part ", i) +
            "</string><key>type</key><string>aufx</string></dict>\n";
  }
  text += "\t</array>\n";
  return text + xmlTail;
}

std::string randomXmlPlist(std::uint32_t seed, int maxDepth) { return RandomPlist(seed).document(maxDepth); }

} // namespace orvane::BundleKit
