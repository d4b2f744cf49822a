/*
 * Turns property-list bytes into `PlistValue` trees in three steps: check the shape, let libplist
 * build its own tree, then copy that tree into owned values. The check comes before libplist sees
 * the bytes, since its readers recurse on nesting. Both the full and the keyed entry points go
 * through `parsedTree` and `convert`, and the libplist tree is released once the copy is made. A
 * failure at any depth of a converted value gives no result rather than a partial one.
 */
#include "PropertyList/PropertyListReader.h"

#include "PropertyList/BinaryPlistShape.h"

#include <plist/plist.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace orvane::PropertyList {

namespace {

// Frees a whole libplist tree from its root. Child nodes belong to that tree, so they are only
// borrowed and must not be freed on their own.
struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistRoot = std::unique_ptr<void, PlistFree>;

// Deeper trees than any real Info.plist are refused rather than converted, so that a hostile
// file cannot exhaust the stack.
constexpr int maxDepth = 256;

// Declared ahead because `convert` and `convertDictionary` call each other, one level deeper for
// each child.
std::optional<PlistValue> convert(plist_t node, int depth);

// Copies the entries in the order libplist iterates them. The iterator and each key string are
// allocated by libplist and owned here, so every way out of the loop has to free them.
std::optional<PlistValue> convertDictionary(plist_t node, int depth) {
  PlistDictionary dictionary;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  if (iter == nullptr) return PlistValue{std::move(dictionary)};
  for (;;) {
    char* key = nullptr;
    plist_t child = nullptr;
    plist_dict_next_item(node, iter, &key, &child);
    // A null child marks the end of the iteration.
    if (child == nullptr) {
      std::free(key);
      break;
    }
    std::optional<PlistValue> value = convert(child, depth + 1);
    // The key is copied before its buffer is freed, and freed before the failure check, so the
    // early return has only the iterator left to release.
    std::string name = key != nullptr ? std::string(key) : std::string();
    std::free(key);
    if (!value) {
      std::free(iter);
      return std::nullopt;
    }
    dictionary.add(std::move(name), std::move(*value));
  }
  std::free(iter);
  return PlistValue{std::move(dictionary)};
}

// Copies one node and everything below it. The root is depth 0, so a node at depth 256 is still
// converted and one at 257 makes the whole conversion fail.
std::optional<PlistValue> convert(plist_t node, int depth) {
  if (depth > maxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
  case PLIST_STRING: {
    uint64_t length = 0;
    // The text is borrowed from the node. Passing its length keeps any zero bytes inside the
    // string, which a plain C string copy would cut off.
    const char* text = plist_get_string_ptr(node, &length);
    return PlistValue{std::string(text != nullptr ? text : "", text != nullptr ? length : 0)};
  }
  case PLIST_BOOLEAN: {
    uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return PlistValue{value != 0};
  }
  case PLIST_UINT: {
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return PlistValue{value};
  }
  case PLIST_REAL: {
    double value = 0;
    plist_get_real_val(node, &value);
    return PlistValue{value};
  }
  case PLIST_DATE: {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // Joins the two parts into fractional seconds: 10 seconds and 500000 microseconds give 10.5.
    return PlistValue{PlistDate{seconds + microseconds / 1e6}};
  }
  case PLIST_DATA: {
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
    return PlistValue{bytes != nullptr ? PlistData(first, first + length) : PlistData()};
  }
  case PLIST_ARRAY: {
    PlistArray array;
    const uint32_t count = plist_array_get_size(node);
    array.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      std::optional<PlistValue> value = convert(plist_array_get_item(node, i), depth + 1);
      if (!value) return std::nullopt;
      array.push_back(std::move(*value));
    }
    return PlistValue{std::move(array)};
  }
  case PLIST_DICT: return convertDictionary(node, depth);
  case PLIST_UID: {
    uint64_t value = 0;
    plist_get_uid_val(node, &value);
    // A UID is stored as a plain unsigned integer, so callers cannot tell it from a PLIST_UINT
    // value.
    return PlistValue{value};
  }
  case PLIST_KEY:
  case PLIST_NONE: break;
  }
  return std::nullopt;
}

// The size test comes first so that the comparison never reads past a short input.
bool isBinary(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0;
}

// The XML reader recurses once per nesting level; count the opening tags of containers before
// handing it text nested deeper than any real property list.
bool isXmlNestingReasonable(std::span<const std::uint8_t> bytes) {
  int depth = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '<') continue;
    const std::uint8_t next = bytes[i + 1];
    if (next == '/') {
      if (depth > 0) --depth;
      continue;
    }
    // Bytes left after the '<'. Each comparison runs only when the whole name fits, so a tag cut
    // off at the end is not read past the buffer.
    const std::size_t rest = bytes.size() - i - 1;
    const bool opensArray = rest >= 5 && std::memcmp(&bytes[i + 1], "array", 5) == 0;
    const bool opensDict = rest >= 4 && std::memcmp(&bytes[i + 1], "dict", 4) == 0;
    if (!opensArray && !opensDict) continue;
    // An empty element ("<array/>") opens nothing.
    const std::size_t nameEnd = i + 1 + (opensArray ? 5 : 4);
    if (nameEnd < bytes.size() && bytes[nameEnd] == '/') continue;
    // The count may reach 256; the step to 257 refuses the text.
    if (++depth > maxDepth) return false;
  }
  return true;
}

// The libplist tree of the bytes, or null when they do not parse or have a hostile shape.
PlistRoot parsedTree(std::span<const std::uint8_t> bytes) {
  // libplist takes a 32-bit length, so a larger size would be cut short by the cast below.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
  if (isBinary(bytes) ? !hasReasonableShape(bytes) : !isXmlNestingReasonable(bytes)) return nullptr;
  plist_t node = nullptr;
  plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &node);
  // When parsing leaves the node null, the result is an empty pointer, which callers test for.
  return PlistRoot(node);
}

} // namespace

std::optional<PlistValue> parse(std::span<const std::uint8_t> bytes) {
  const PlistRoot root = parsedTree(bytes);
  if (!root) return std::nullopt;
  return convert(root.get(), 0);
}

// Looks each wanted key up in the libplist tree and converts only those values. A missing key is
// skipped, but a wanted value that cannot be converted fails the whole call. A key listed twice is
// added twice.
std::optional<PlistDictionary> parseDictionary(std::span<const std::uint8_t> bytes,
                                               std::span<const std::string_view> keys) {
  const PlistRoot root = parsedTree(bytes);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
  PlistDictionary dictionary;
  std::string key;
  for (const std::string_view wanted : keys) {
    // The lookup needs a terminated string, which a view does not promise. Assigning also gives
    // `key` a known value again after the move at the end of the previous round.
    key.assign(wanted);
    plist_t child = plist_dict_get_item(root.get(), key.c_str());
    if (child == nullptr) continue;
    // Starts at depth 1 because the root dictionary counts as 0, which keeps the depth limit equal
    // to that of a full parse.
    std::optional<PlistValue> value = convert(child, 1);
    if (!value) return std::nullopt;
    dictionary.add(std::move(key), std::move(*value));
  }
  return dictionary;
}

std::optional<PlistDictionary> parseDictionary(std::span<const std::uint8_t> bytes) {
  std::optional<PlistValue> value = parse(bytes);
  if (!value) return std::nullopt;
  PlistDictionary* dictionary = std::get_if<PlistDictionary>(&value->storage);
  if (dictionary == nullptr) return std::nullopt;
  // Moves the dictionary out of the local value, which spares a copy of the tree.
  return std::move(*dictionary);
}

} // namespace orvane::PropertyList
