/*
 * Copies a libplist node tree into PlistValues. The recursion starts at convertLibplistNode:
 * convert reads a scalar itself and hands a container to the function for its kind, which calls
 * convert for each child one level deeper. A child that cannot be converted ends the whole
 * conversion with no value. The source node is only read here and stays the caller's to free.
 */
#include "PropertyList/LibplistTree.h"

#include <plist/plist.h>

#include <cstdlib>
#include <utility>

namespace orvane::PropertyList {

namespace {

std::optional<PlistValue> convert(plist_t node, std::size_t depth);

std::optional<PlistValue> convertDictionary(plist_t node, std::size_t depth) {
  PlistDictionary dictionary;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  // Without an iterator the result is an empty dictionary, not a failure.
  if (iter == nullptr) return PlistValue{std::move(dictionary)};
  for (;;) {
    char* key = nullptr;
    plist_t child = nullptr;
    plist_dict_next_item(node, iter, &key, &child);
    if (child == nullptr) {
      std::free(key);
      break;
    }
    std::optional<PlistValue> value = convert(child, depth + 1);
    // The key is copied and freed before the value is checked, so the failure path below has only
    // the iterator left to release.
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

// The iterator, not plist_array_get_item: libplist walks its list from the start on every
// index, which makes a large array quadratic.
std::optional<PlistValue> convertArray(plist_t node, std::size_t depth) {
  PlistArray array;
  array.reserve(plist_array_get_size(node));
  plist_array_iter iter = nullptr;
  plist_array_new_iter(node, &iter);
  if (iter == nullptr) return PlistValue{std::move(array)};
  for (;;) {
    plist_t child = nullptr;
    plist_array_next_item(node, iter, &child);
    if (child == nullptr) break;
    std::optional<PlistValue> value = convert(child, depth + 1);
    if (!value) {
      std::free(iter);
      return std::nullopt;
    }
    array.push_back(std::move(*value));
  }
  std::free(iter);
  return PlistValue{std::move(array)};
}

std::optional<PlistValue> convert(plist_t node, std::size_t depth) {
  // With the root at depth 0 and a limit of 256, a node at depth 256 still converts and one at 257
  // fails. Testing before any descent is what bounds the recursion.
  if (depth > maxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
  case PLIST_STRING: {
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return PlistValue{std::string(text != nullptr ? text : "", text != nullptr ? length : 0)};
  }
  case PLIST_BOOLEAN: {
    uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return PlistValue{value != 0};
  }
  case PLIST_UINT: {
    // Stored as uint64_t, so code that looks for the int64_t alternative finds nothing in a tree
    // built here.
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
    // Dividing by a double keeps the fraction: 10 seconds and 500000 microseconds become 10.5.
    return PlistValue{PlistDate{seconds + microseconds / 1e6}};
  }
  case PLIST_DATA: {
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
    return PlistValue{bytes != nullptr ? PlistData(first, first + length) : PlistData()};
  }
  case PLIST_ARRAY: {
    return convertArray(node, depth);
  }
  case PLIST_DICT: return convertDictionary(node, depth);
  case PLIST_UID: {
    uint64_t value = 0;
    plist_get_uid_val(node, &value);
    // From here on a UID looks the same as an integer.
    return PlistValue{value};
  }
  case PLIST_KEY:
  case PLIST_NONE: break;
  }
  return std::nullopt;
}

} // namespace

std::optional<PlistValue> convertLibplistNode(void* node, std::size_t depth) { return convert(static_cast<plist_t>(node), depth); }

} // namespace orvane::PropertyList
