/*
 * Chooses a reader by the first bytes and turns the input into values. Input that is empty or too
 * long for a 32-bit size is refused first; without the binary signature it goes to the XML reader,
 * otherwise it is checked for shape, parsed by libplist and converted. The libplist tree lives
 * only as long as the call that made it.
 */
#include "PropertyList/PropertyListReader.h"

#include "PropertyList/BinaryPlistShape.h"
#include "PropertyList/LibplistTree.h"
#include "PropertyList/XmlPropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace orvane::PropertyList {

namespace {

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistRoot = std::unique_ptr<void, PlistFree>;

bool isBinary(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0;
}

// libplist takes the length as uint32_t; the cast in parsedBinaryTree relies on this bound.
bool fitsReader(std::span<const std::uint8_t> bytes) {
  return !bytes.empty() && bytes.size() <= std::numeric_limits<uint32_t>::max();
}

// The libplist tree of a binary property list, or null when it does not parse or has a hostile
// shape.
PlistRoot parsedBinaryTree(std::span<const std::uint8_t> bytes) {
  if (!hasReasonableShape(bytes)) return nullptr;
  plist_t node = nullptr;
  // A failed parse leaves node null, which gives an empty root.
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &node);
  return PlistRoot(node);
}

} // namespace

// The binary form is read with libplist; the XML form with a reader of our own, since
// libplist 2.2 takes quadratic time on large XML dictionaries.
std::optional<PlistValue> parse(std::span<const std::uint8_t> bytes) {
  if (!fitsReader(bytes)) return std::nullopt;
  if (!isBinary(bytes)) {
    return parseReasonableXml(bytes);
  }
  const PlistRoot root = parsedBinaryTree(bytes);
  if (!root) return std::nullopt;
  return convertLibplistNode(root.get(), 0);
}

std::optional<PlistDictionary> parseDictionary(std::span<const std::uint8_t> bytes,
                                               std::span<const std::string_view> keys) {
  if (!fitsReader(bytes)) return std::nullopt;
  if (!isBinary(bytes)) {
    return parseReasonableXmlDictionary(bytes, keys);
  }
  const PlistRoot root = parsedBinaryTree(bytes);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
  PlistDictionary dictionary;
  dictionary.reserve(keys.size());
  std::string key;
  for (const std::string_view wanted : keys) {
    // The copy gives plist_dict_get_item the terminated string it needs, which a string_view does
    // not promise; assign also refills the string moved from in an earlier round.
    key.assign(wanted);
    plist_t child = plist_dict_get_item(root.get(), key.c_str());
    if (child == nullptr) continue;
    // Depth 1, as the child sits one level below the root, so the depth limit falls where it does
    // in parse.
    std::optional<PlistValue> value = convertLibplistNode(child, 1);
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
  return std::move(*dictionary);
}

} // namespace orvane::PropertyList
