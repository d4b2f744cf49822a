#include "PropertyList/XmlPropertyList.h"

#include "PropertyList/PlistLimits.h"
#include "PropertyList/XmlParserMemory.h"
#include "PropertyList/XmlPlistText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::PropertyList {

namespace {

// Before main, so that no document is made with other allocation functions than it is freed by.
[[maybe_unused]] const bool blocksKept = (keepXmlParserBlocksPerThread(), true);

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!isSpace(*text)) return false;
  }
  return true;
}

// Where the next '<' at or after `from` is; the size of `bytes` when there is none. memchr
// passes over the text between tags many bytes at a time.
std::size_t nextTagStart(std::span<const std::uint8_t> bytes, std::size_t from) {
  if (from >= bytes.size()) return bytes.size();
  const void* found = std::memchr(bytes.data() + from, '<', bytes.size() - from);
  return found == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
}

// strcmp inline: the names compared are a few letters long, shorter than a call's cost.
bool sameText(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') return true;
  }
  return false;
}

bool named(pugi::xml_node node, const char* name) { return sameText(node.name(), name); }

// The element types; <key> reads as a string wherever a value is expected.
enum class Kind { string, dictionary, array, yes, no, integer, real, date, data, unknown };

Kind kindOf(const char* name) {
  auto is = [name](const char* other) { return sameText(name + 1, other + 1); };
  switch (name[0]) {
  case 's': return is("string") ? Kind::string : Kind::unknown;
  case 'k': return is("key") ? Kind::string : Kind::unknown;
  case 'd':
    if (is("dict")) return Kind::dictionary;
    if (is("date")) return Kind::date;
    return is("data") ? Kind::data : Kind::unknown;
  case 'a': return is("array") ? Kind::array : Kind::unknown;
  case 't': return is("true") ? Kind::yes : Kind::unknown;
  case 'f': return is("false") ? Kind::no : Kind::unknown;
  case 'i': return is("integer") ? Kind::integer : Kind::unknown;
  case 'r': return is("real") ? Kind::real : Kind::unknown;
  default: return Kind::unknown;
  }
}

// Whether comments, CDATA or processing instructions may split an element's text in pieces.
bool opensTextBreak(std::span<const std::uint8_t> bytes, std::size_t tag, bool seenTag) {
  const std::uint8_t next = bytes[tag + 1];
  // The XML declaration is the one processing instruction that splits no text.
  if (next == '?' && seenTag) return true;
  return next == '!' && tag + 3 < bytes.size() && (bytes[tag + 2] == '-' || bytes[tag + 2] == '[');
}

bool mayBreakText(std::span<const std::uint8_t> bytes) {
  bool seenTag = false;
  // One pass: searching for each marker in turn would stop at every '<' of a large file.
  for (std::size_t i = nextTagStart(bytes, 0); i + 1 < bytes.size(); i = nextTagStart(bytes, i + 1)) {
    if (opensTextBreak(bytes, i, seenTag)) return true;
    seenTag = true;
  }
  return false;
}

// Whitespace-only text is kept where it is an element's only text, which is all a string or a
// key needs, unless comments, CDATA or processing instructions can split that text in pieces;
// then the comments are kept too, as <data> reads only the piece before the first.
unsigned parseOptions(bool textMayBreak) {
  // A fragment keeps the text outside the root, which a property list may not have before it;
  // the declaration is parsed to be checked, as libplist checks it.
  return pugi::parse_cdata | pugi::parse_pi | pugi::parse_declaration | pugi::parse_embed_pcdata | pugi::parse_fragment |
         (textMayBreak ? pugi::parse_ws_pcdata | pugi::parse_comments : pugi::parse_ws_pcdata_single);
}

// What one pass over the text before parsing finds: whether its shape is reasonable (see
// hasReasonableXmlShape), and whether its text may break (see mayBreakText).
struct XmlShape {
  bool isReasonable = false;
  bool mayBreakText = false;
};

XmlShape shapeOf(std::span<const std::uint8_t> bytes) {
  std::size_t depth = 0;
  std::size_t elements = 0;
  XmlShape shape;
  bool seenTag = false;
  for (std::size_t i = nextTagStart(bytes, 0); i + 1 < bytes.size(); i = nextTagStart(bytes, i + 1)) {
    if (!shape.mayBreakText && opensTextBreak(bytes, i, seenTag)) shape.mayBreakText = true;
    seenTag = true;
    const std::uint8_t next = bytes[i + 1];
    if (next == '/') {
      if (depth > 0) --depth;
      continue;
    }
    // Every tag that may open an element counts, those inside comments and CDATA too.
    if (next != '!' && next != '?' && ++elements > maxNodes) return shape;
    const std::size_t rest = bytes.size() - i - 1;
    const bool opensArray = next == 'a' && rest >= 5 && std::memcmp(&bytes[i + 1], "array", 5) == 0;
    const bool opensDict = next == 'd' && rest >= 4 && std::memcmp(&bytes[i + 1], "dict", 4) == 0;
    if (!opensArray && !opensDict) continue;
    // An empty element ("<array/>") opens nothing.
    const std::size_t nameEnd = i + 1 + (opensArray ? 5 : 4);
    if (nameEnd < bytes.size() && bytes[nameEnd] == '/') continue;
    if (++depth > maxDepth) return shape;
  }
  shape.isReasonable = true;
  return shape;
}

// Where each key of a large dictionary sits, to find repeated ones: open addressing over
// the entries' own keys, several times cheaper on a large dictionary than a node per key.
class KeyIndex {
public:
  KeyIndex(const std::vector<std::pair<std::string, PlistValue>>& entries, std::size_t capacity)
      : entries_(entries) {
    std::size_t size = 16;
    while (size < capacity * 2) size *= 2;
    slots_.assign(size, 0);
  }

  // The place of `key`, or none; a new key is entered as the entry at `next`.
  std::optional<std::size_t> findOrAdd(std::string_view key, std::size_t next) {
    if (2 * (next + 1) > slots_.size()) grow(next);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(key) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == 0) {
        slots_[at] = next + 1;
        return std::nullopt;
      }
      if (entries_[slots_[at] - 1].first == key) return slots_[at] - 1;
    }
  }

private:
  // Twice the slots, the first `count` entries placed again.
  void grow(std::size_t count) {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = std::hash<std::string_view>{}(entries_[i].first) & mask;
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = i + 1;
    }
  }

  const std::vector<std::pair<std::string, PlistValue>>& entries_;
  std::vector<std::size_t> slots_;
};

// Processing instructions other than the declaration are refused before and inside the
// value: no property list has one, and libplist skips some and refuses others on rules of its
// own.
class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The element holding the document's value: the first one inside <plist>, or the root itself.
  pugi::xml_node load(bool textMayBreak) {
    if (bytes_.empty() || std::memchr(bytes_.data(), 0, bytes_.size()) != nullptr) return {};
    if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) return {};
    const pugi::xml_parse_result result =
        document_.load_buffer(bytes_.data(), bytes_.size(), parseOptions(textMayBreak), pugi::encoding_utf8);
    if (!result) return {};
    pugi::xml_node parent = document_;
    for (;;) {
      const pugi::xml_node value = firstElement(parent);
      if (!value || !named(value, "plist")) return value;
      parent = value;
    }
  }

  // Reads `node`, into `out` unless it is null (then it is only checked).
  bool read(pugi::xml_node node, std::size_t depth, PlistValue* out) {
    if (depth > maxDepth) return false;
    const Kind kind = kindOf(node.name());
    switch (kind) {
    case Kind::string:
      if (out == nullptr) return isReadableText(node, true);
      if (!gatherText(node, true)) return false;
      out->storage = text_;
      return true;
    case Kind::dictionary: return readDictionary(node, depth, out);
    case Kind::array: return readArray(node, depth, out);
    case Kind::yes:
    case Kind::no:
      if (node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; })) return false;
      if (out != nullptr) out->storage = kind == Kind::yes;
      return true;
    case Kind::unknown: return false;
    default: break;
    }
    if (out == nullptr) return isReadableText(node, false);
    if (!gatherText(node, false, kind == Kind::data)) return false;
    switch (kind) {
    case Kind::integer: out->storage = integerValue(text_); break;
    case Kind::real: out->storage = realValue(text_); break;
    case Kind::date: out->storage = PlistDate{isEmptyElement(node) ? 0.0 : dateValue(text_)}; break;
    default: out->storage = base64Value(text_); break;
    }
    return true;
  }

  // Reads the dictionary `node`, keeping only the values of `keys`.
  std::optional<PlistDictionary> readSome(pugi::xml_node node, std::span<const std::string_view> keys) {
    // The elements of the keys asked for; a few, so held on the stack unless there are many.
    constexpr std::size_t fewKeys = 16;
    std::array<pugi::xml_node, fewKeys> fewFound{};
    std::vector<pugi::xml_node> manyFound(keys.size() > fewKeys ? keys.size() : 0);
    const std::span<pugi::xml_node> found = keys.size() > fewKeys ? std::span<pugi::xml_node>(manyFound)
                                                                  : std::span<pugi::xml_node>(fewFound).first(keys.size());
    const bool read = forEachEntry(node, [&](pugi::xml_node value, std::string_view key) {
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) found[i] = value;
      }
      return this->read(value, 1, nullptr);
    });
    if (!read) return std::nullopt;
    PlistDictionary dictionary;
    dictionary.reserve(static_cast<std::size_t>(std::count_if(found.begin(), found.end(), [](pugi::xml_node each) { return !!each; })));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!found[i]) continue;
      PlistValue value;
      if (!this->read(found[i], 1, &value)) return std::nullopt;
      dictionary.add(std::string(keys[i]), std::move(value));
    }
    return dictionary;
  }

private:
  // The first element below `parent`; null when text other than whitespace comes before it.
  static pugi::xml_node firstElement(pugi::xml_node parent) {
    if (!isBlank(parent.value())) return {};
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
      switch (child.type()) {
      case pugi::node_element: return child;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!isBlank(child.value())) return {};
        break;
      case pugi::node_pi: return {};
      default: break;
      }
    }
    return {};
  }

  // An element written "<name/>" rather than "<name></name>": libplist tells them apart.
  bool isEmptyElement(pugi::xml_node node) const {
    if (node.first_child() || *node.value() != '\0') return false;
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return false;
    char quote = 0;
    for (std::size_t i = static_cast<std::size_t>(offset); i < bytes_.size(); ++i) {
      const char c = static_cast<char>(bytes_[i]);
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return bytes_[i - 1] == '/';
      }
    }
    return false;
  }

  // The text of a string-like element into text_; entities are decoded in strings and keys
  // only, as libplist does, and <data> keeps only the piece before the first comment or CDATA
  // boundary. No elements or processing instructions may sit inside.
  bool gatherText(pugi::xml_node node, bool decodeEntities, bool firstPieceOnly = false) {
    text_.clear();
    auto append = [&](const char* piece, bool isCdata) {
      if (decodeEntities && !isCdata) return appendDecoded(text_, piece, std::strlen(piece));
      text_ += piece;
      return true;
    };
    if (!append(node.value(), false)) return false;
    bool pieceDone = *node.value() != '\0';
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_comment) {
        pieceDone = true;
        continue;
      }
      if (type != pugi::node_pcdata && type != pugi::node_cdata) return false;
      if (firstPieceOnly && pieceDone) continue;
      if (!append(child.value(), type == pugi::node_cdata)) return false;
      pieceDone = true;
    }
    return true;
  }

  // Whether gatherText would take the element, found without gathering its text: a value
  // that is only checked needs no copy, and most text holds no entity to decode.
  bool isReadableText(pugi::xml_node node, bool decodeEntities) {
    auto decodes = [&](const char* piece) {
      if (!decodeEntities || std::strchr(piece, '&') == nullptr) return true;
      scratch_.clear();
      return appendDecoded(scratch_, piece, std::strlen(piece));
    };
    if (!decodes(node.value())) return false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_comment) continue;
      if (type != pugi::node_pcdata && type != pugi::node_cdata) return false;
      if (type == pugi::node_pcdata && !decodes(child.value())) return false;
    }
    return true;
  }

  // The text of a key as gatherText gives it: the element's own text where that is all of it
  // and holds no entity, else the text gathered into text_.
  std::optional<std::string_view> keyText(pugi::xml_node key) {
    if (!key.first_child()) {
      const char* text = key.value();
      if (std::strchr(text, '&') == nullptr) return std::string_view(text);
    }
    if (!gatherText(key, true)) return std::nullopt;
    return std::string_view(text_);
  }

  // Calls `onElement` for each element of a container in order; false at text other than
  // whitespace or a processing instruction. A <plist> inside holds elements of the container
  // itself, as in libplist; it may not be empty.
  template <typename OnElement>
  static bool forEachElement(pugi::xml_node node, OnElement&& onElement) {
    std::vector<pugi::xml_node> wrappers;
    pugi::xml_node child = node.first_child();
    for (;;) {
      while (!child && !wrappers.empty()) {
        child = wrappers.back().next_sibling();
        wrappers.pop_back();
      }
      if (!child) return true;
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_pi) return false;
      if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(child.value())) return false;
      if (type == pugi::node_element && named(child, "plist")) {
        if (!isBlank(child.value())) return false;
        if (!child.find_child([](pugi::xml_node inner) { return inner.type() == pugi::node_element; })) return false;
        wrappers.push_back(child);
        child = child.first_child();
        continue;
      }
      if (type == pugi::node_element && !onElement(child)) return false;
      child = child.next_sibling();
    }
  }

  // Calls `onValue` with each value of a dictionary and its key, in order. A key with no value
  // at the end is dropped, as libplist does. The key's text lasts until the next text is read.
  template <typename OnValue>
  bool forEachEntry(pugi::xml_node node, OnValue&& onValue) {
    if (!isBlank(node.value())) return false;
    std::optional<std::string_view> key;
    return forEachElement(node, [&](pugi::xml_node child) {
      if (!key) {
        if (!named(child, "key") || isEmptyElement(child)) return false;
        key = keyText(child);
        return key.has_value();
      }
      // A second key in a row is the first one's value, a string.
      const std::string_view text = *key;
      key.reset();
      return onValue(child, text);
    });
  }

  bool readDictionary(pugi::xml_node node, std::size_t depth, PlistValue* out) {
    if (out == nullptr) {
      return forEachEntry(node, [&](pugi::xml_node value, std::string_view) { return read(value, depth + 1, nullptr); });
    }
    // A repeated key keeps its first place and takes the last value, as in libplist.
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::size_t elements = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) ++elements;
    }
    entries.reserve(elements / 2 + 1);
    KeyIndex index(entries, elements / 2 + 1);
    const bool read = forEachEntry(node, [&](pugi::xml_node child, std::string_view keyText) {
      PlistValue value;
      std::string key(keyText);
      if (!this->read(child, depth + 1, &value)) return false;
      // The entry is in place before the index points at its key.
      entries.emplace_back(std::move(key), PlistValue{});
      const std::optional<std::size_t> at = index.findOrAdd(entries.back().first, entries.size() - 1);
      if (at) {
        entries.pop_back();
        entries[*at].second = std::move(value);
        return true;
      }
      entries.back().second = std::move(value);
      return true;
    });
    if (!read) return false;
    PlistDictionary dictionary;
    for (auto& [key, value] : entries) dictionary.add(std::move(key), std::move(value));
    out->storage = std::move(dictionary);
    return true;
  }

  bool readArray(pugi::xml_node node, std::size_t depth, PlistValue* out) {
    if (!isBlank(node.value())) return false;
    PlistArray array;
    const bool read = forEachElement(node, [&](pugi::xml_node child) {
      if (out == nullptr) return this->read(child, depth + 1, nullptr);
      PlistValue value;
      if (!this->read(child, depth + 1, &value)) return false;
      array.push_back(std::move(value));
      return true;
    });
    if (!read) return false;
    if (out != nullptr) out->storage = std::move(array);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  pugi::xml_document document_;
  std::string text_;
  std::string scratch_;
};

} // namespace

bool hasReasonableXmlShape(std::span<const std::uint8_t> bytes) { return shapeOf(bytes).isReasonable; }

namespace {

std::optional<PlistValue> readValue(std::span<const std::uint8_t> bytes, bool textMayBreak) {
  Reader reader(bytes);
  const pugi::xml_node root = reader.load(textMayBreak);
  if (!root) return std::nullopt;
  PlistValue value;
  if (!reader.read(root, 0, &value)) return std::nullopt;
  return value;
}

std::optional<PlistDictionary> readDictionary(std::span<const std::uint8_t> bytes, std::span<const std::string_view> keys,
                                              bool textMayBreak) {
  Reader reader(bytes);
  const pugi::xml_node root = reader.load(textMayBreak);
  if (!root || !named(root, "dict")) return std::nullopt;
  return reader.readSome(root, keys);
}

} // namespace

std::optional<PlistValue> parseXml(std::span<const std::uint8_t> bytes) { return readValue(bytes, mayBreakText(bytes)); }

std::optional<PlistDictionary> parseXmlDictionary(std::span<const std::uint8_t> bytes,
                                                  std::span<const std::string_view> keys) {
  return readDictionary(bytes, keys, mayBreakText(bytes));
}

std::optional<PlistValue> parseReasonableXml(std::span<const std::uint8_t> bytes) {
  const XmlShape shape = shapeOf(bytes);
  if (!shape.isReasonable) return std::nullopt;
  return readValue(bytes, shape.mayBreakText);
}

std::optional<PlistDictionary> parseReasonableXmlDictionary(std::span<const std::uint8_t> bytes,
                                                            std::span<const std::string_view> keys) {
  const XmlShape shape = shapeOf(bytes);
  if (!shape.isReasonable) return std::nullopt;
  return readDictionary(bytes, keys, shape.mayBreakText);
}

} // namespace orvane::PropertyList
