#include "PropertyList/XmlPropertyList.h"

#include "PropertyList/LibplistTree.h"
#include "PropertyList/XmlPlistText.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::PropertyList {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!isSpace(*text)) return false;
  }
  return true;
}

bool named(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Whitespace-only text is kept where it is an element's only text, which is all a string or a
// key needs, unless comments, CDATA or processing instructions can split that text in pieces.
unsigned parseOptions(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t firstTag = text.find('<');
  const bool mayBreakText = text.find("<!--") != std::string_view::npos ||
                            text.find("<![CDATA[") != std::string_view::npos ||
                            text.find("<?", firstTag == std::string_view::npos ? 0 : firstTag + 1) != std::string_view::npos;
  // A fragment keeps the text outside the root, which a property list may not have before it.
  return pugi::parse_cdata | pugi::parse_pi | pugi::parse_embed_pcdata | pugi::parse_fragment |
         (mayBreakText ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
}

class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The element holding the document's value: the first one inside <plist>, or the root itself.
  pugi::xml_node load() {
    if (bytes_.empty() || std::memchr(bytes_.data(), 0, bytes_.size()) != nullptr) return {};
    if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) return {};
    const pugi::xml_parse_result result =
        document_.load_buffer(bytes_.data(), bytes_.size(), parseOptions(bytes_), pugi::encoding_utf8);
    if (!result) return {};
    pugi::xml_node parent = document_;
    for (;;) {
      const pugi::xml_node value = firstElement(parent);
      if (!value || !named(value, "plist")) return value;
      parent = value;
    }
  }

  // Reads `node`, into `out` unless it is null (then it is only checked).
  bool read(pugi::xml_node node, int depth, PlistValue* out) {
    if (depth > maxDepth) return false;
    const char* name = node.name();
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "key") == 0) {
      if (!gatherText(node, true)) return false;
      if (out != nullptr) out->storage = text_;
      return true;
    }
    if (std::strcmp(name, "dict") == 0) return readDictionary(node, depth, out);
    if (std::strcmp(name, "array") == 0) return readArray(node, depth, out);
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      if (node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; })) return false;
      if (out != nullptr) out->storage = name[0] == 't';
      return true;
    }
    const bool isInteger = std::strcmp(name, "integer") == 0;
    const bool isReal = std::strcmp(name, "real") == 0;
    const bool isDate = std::strcmp(name, "date") == 0;
    const bool isData = std::strcmp(name, "data") == 0;
    if (!isInteger && !isReal && !isDate && !isData) return false;
    if (!gatherText(node, false)) return false;
    if (out == nullptr) return true;
    if (isInteger) out->storage = integerValue(text_);
    if (isReal) out->storage = realValue(text_);
    if (isDate) out->storage = PlistDate{isEmptyElement(node) ? 0.0 : dateValue(text_)};
    if (isData) out->storage = base64Value(text_);
    return true;
  }

  // Reads the dictionary `node`, keeping only the values of `keys`.
  std::optional<PlistDictionary> readSome(pugi::xml_node node, std::span<const std::string_view> keys) {
    std::vector<pugi::xml_node> found(keys.size());
    const bool read = forEachEntry(node, [&](pugi::xml_node value) {
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == text_) found[i] = value;
      }
      return this->read(value, 1, nullptr);
    });
    if (!read) return std::nullopt;
    PlistDictionary dictionary;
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
  // only, as libplist does. No elements or processing instructions may sit inside.
  bool gatherText(pugi::xml_node node, bool decodeEntities) {
    text_.clear();
    auto append = [&](const char* piece, bool isCdata) {
      if (decodeEntities && !isCdata) return appendDecoded(text_, piece, std::strlen(piece));
      text_ += piece;
      return true;
    };
    if (!append(node.value(), false)) return false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type != pugi::node_pcdata && type != pugi::node_cdata) return false;
      if (!append(child.value(), type == pugi::node_cdata)) return false;
    }
    return true;
  }

  // Calls `onValue` with text_ holding the key, for each key and value of a dictionary in
  // order. A key with no value at the end is dropped, as libplist does.
  template <typename OnValue>
  bool forEachEntry(pugi::xml_node node, OnValue&& onValue) {
    if (!isBlank(node.value())) return false;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        if (!isBlank(child.value())) return false;
        continue;
      }
      if (type != pugi::node_element) continue;
      const bool isKey = named(child, "key");
      if (!haveKey) {
        if (!isKey || isEmptyElement(child) || !gatherText(child, true)) return false;
        haveKey = true;
        continue;
      }
      // A second key in a row is the first one's value, a string.
      if (!onValue(child)) return false;
      haveKey = false;
    }
    return true;
  }

  bool readDictionary(pugi::xml_node node, int depth, PlistValue* out) {
    if (out == nullptr) return forEachEntry(node, [&](pugi::xml_node value) { return read(value, depth + 1, nullptr); });
    // A repeated key keeps its first place and takes the last value, as in libplist. The
    // entries are reserved up front so that the index can point at their keys.
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::size_t elements = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) ++elements;
    }
    entries.reserve(elements / 2 + 1);
    std::unordered_map<std::string_view, std::size_t> index;
    constexpr std::size_t indexFrom = 16;
    auto place = [&](std::string_view key) -> std::optional<std::size_t> {
      if (entries.size() < indexFrom) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
          if (entries[i].first == key) return i;
        }
        return std::nullopt;
      }
      if (index.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
      }
      const auto found = index.find(key);
      if (found == index.end()) return std::nullopt;
      return found->second;
    };
    const bool read = forEachEntry(node, [&](pugi::xml_node child) {
      PlistValue value;
      const std::optional<std::size_t> at = place(text_);
      std::string key = at ? std::string() : text_;
      if (!this->read(child, depth + 1, &value)) return false;
      if (at) {
        entries[*at].second = std::move(value);
        return true;
      }
      entries.emplace_back(std::move(key), std::move(value));
      if (!index.empty()) index.emplace(entries.back().first, entries.size() - 1);
      return true;
    });
    if (!read) return false;
    PlistDictionary dictionary;
    for (auto& [key, value] : entries) dictionary.add(std::move(key), std::move(value));
    out->storage = std::move(dictionary);
    return true;
  }

  bool readArray(pugi::xml_node node, int depth, PlistValue* out) {
    if (!isBlank(node.value())) return false;
    PlistArray array;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        if (!isBlank(child.value())) return false;
        continue;
      }
      if (type != pugi::node_element) continue;
      if (out == nullptr) {
        if (!read(child, depth + 1, nullptr)) return false;
        continue;
      }
      PlistValue value;
      if (!read(child, depth + 1, &value)) return false;
      array.push_back(std::move(value));
    }
    if (out != nullptr) out->storage = std::move(array);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  pugi::xml_document document_;
  std::string text_;
};

} // namespace

bool hasReasonableXmlNesting(std::span<const std::uint8_t> bytes) {
  int depth = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '<') continue;
    const std::uint8_t next = bytes[i + 1];
    if (next == '/') {
      if (depth > 0) --depth;
      continue;
    }
    const std::size_t rest = bytes.size() - i - 1;
    const bool opensArray = rest >= 5 && std::memcmp(&bytes[i + 1], "array", 5) == 0;
    const bool opensDict = rest >= 4 && std::memcmp(&bytes[i + 1], "dict", 4) == 0;
    if (!opensArray && !opensDict) continue;
    // An empty element ("<array/>") opens nothing.
    const std::size_t nameEnd = i + 1 + (opensArray ? 5 : 4);
    if (nameEnd < bytes.size() && bytes[nameEnd] == '/') continue;
    if (++depth > maxDepth) return false;
  }
  return true;
}

std::optional<PlistValue> parseXml(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  const pugi::xml_node root = reader.load();
  if (!root) return std::nullopt;
  PlistValue value;
  if (!reader.read(root, 0, &value)) return std::nullopt;
  return value;
}

std::optional<PlistDictionary> parseXmlDictionary(std::span<const std::uint8_t> bytes,
                                                  std::span<const std::string_view> keys) {
  Reader reader(bytes);
  const pugi::xml_node root = reader.load();
  if (!root || std::strcmp(root.name(), "dict") != 0) return std::nullopt;
  return reader.readSome(root, keys);
}

} // namespace orvane::PropertyList
