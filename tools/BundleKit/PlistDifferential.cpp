/*
 * Reads the same XML property list with libplist and with the PropertyList reader, and says in
 * words where they differ; an empty string means that they agree or that the input was left out.
 * xmlReadersDisagree first turns away the inputs it does not compare, then converts libplist's
 * tree to PlistValue so that both results have one form. It compares the whole value first, then
 * the dictionary picked by keysRead, which the reader produces through a separate call.
 */
#include "BundleKit/PlistDifferential.h"

#include "PropertyList/LibplistTree.h"
#include "PropertyList/XmlPropertyList.h"

#include <plist/plist.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace orvane::BundleKit {

namespace {

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistRoot = std::unique_ptr<void, PlistFree>;

// The order counts, because libplistPicked adds entries in this order and `identical` compares
// dictionaries by position. CFBundleName stands here twice, so both sides are also asked for a
// repeated key.
constexpr std::array<std::string_view, 5> keysRead = {"CFBundleName", "AudioComponents", "CFBundleExecutable", "a",
                                                      "CFBundleName"};

// The node stays null when libplist cannot read the input, giving an empty PlistRoot. The size
// must fit 32 bits, which xmlReadersDisagree checks beforehand.
PlistRoot libplistTree(std::span<const std::uint8_t> bytes) {
  plist_t node = nullptr;
  plist_from_xml(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &node);
  return PlistRoot(node);
}

std::optional<PlistDictionary> libplistPicked(plist_t root) {
  if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
  PlistDictionary dictionary;
  for (const std::string_view wanted : keysRead) {
    const std::string key(wanted);
    plist_t child = plist_dict_get_item(root, key.c_str());
    // A missing key is simply left out, while a value that cannot be converted makes the whole
    // result absent. The child still belongs to the tree, so it is not freed here.
    if (child == nullptr) continue;
    std::optional<PlistValue> value = PropertyList::convertLibplistNode(child, 1);
    if (!value) return std::nullopt;
    dictionary.add(key, std::move(*value));
  }
  return dictionary;
}

// Processing instructions besides the declaration, and a DOCTYPE holding markup or an
// internal subset: no property list has them, and libplist refuses some on rules of its own.
bool hasOddProlog(std::string_view text) {
  // The search starts at 1 so that a declaration at the very start does not count; the next line
  // checks that one.
  if (text.find("<?", 1) != std::string_view::npos) return true;
  if (text.starts_with("<?") && !text.starts_with("<?xml ")) return true;
  const std::size_t doctype = text.find("<!DOCTYPE");
  if (doctype == std::string_view::npos) return false;
  const std::size_t end = text.find('>', doctype);
  // The text begins after the '<' of "<!DOCTYPE", so a '<' found in it is markup inside the
  // declaration. "<!DOCTYPE plist>" gives "!DOCTYPE plist"; with an internal subset the '[' comes
  // before the first '>' and is found. Without a '>' the rest of the input is taken.
  const std::string_view declaration = text.substr(doctype + 1, end == std::string_view::npos ? end : end - doctype - 1);
  // An odd count of quotes: the '>' sits inside a quoted string.
  const bool quoteOpen = std::count(declaration.begin(), declaration.end(), '"') % 2 != 0 ||
                         std::count(declaration.begin(), declaration.end(), '\'') % 2 != 0;
  return quoteOpen || declaration.find_first_of("<[") != std::string_view::npos ||
         text.find("<!DOCTYPE", doctype + 1) != std::string_view::npos;
}

// The value written "<array/>" or "<dict/>" at the top: libplist 2.2 leaves it open and reads
// what follows into it.
bool startsWithEmptyContainer(std::span<const std::uint8_t> bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal | pugi::parse_fragment, pugi::encoding_utf8)) {
    return false;
  }
  pugi::xml_node value = document.first_child();
  while (value && std::strcmp(value.name(), "plist") == 0) value = value.first_child();
  if (!value || value.first_child() || value.offset_debug() < 0) return false;
  if (std::strcmp(value.name(), "array") != 0 && std::strcmp(value.name(), "dict") != 0) return false;
  const auto at = static_cast<std::size_t>(value.offset_debug());
  // pugixml shows "<array/>" and "<array></array>" alike, so the source bytes decide. In
  // "<array/>" the name is at 1 and the '>' at 7, with a '/' before it; in the long form the byte
  // before the '>' is a 'y'.
  const void* end = std::memchr(bytes.data() + at, '>', bytes.size() - at);
  return end != nullptr && static_cast<const std::uint8_t*>(end)[-1] == '/';
}

// Well-formed enough for an XML parser to read it as a document: no NUL, no byte-order mark
// (neither of which a property list has), every element closed, processing instructions and
// the declaration well-formed.
bool isWellFormed(std::span<const std::uint8_t> bytes) {
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return false;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return false;
  pugi::xml_document document;
  return static_cast<bool>(document.load_buffer(bytes.data(), bytes.size(), pugi::parse_pi | pugi::parse_declaration, pugi::encoding_utf8));
}

// The two sides are not treated alike. Input that only our reader accepts is always a difference,
// but input that only libplist accepts counts just when it is well-formed, so the reader may
// refuse broken XML. Two refusals agree.
std::string compare(const char* what, const std::optional<PlistValue>& ours, const std::optional<PlistValue>& theirs,
                    bool wellFormed) {
  if (ours && theirs) return identical(*ours, *theirs) ? std::string() : std::string(what) + ": the values differ";
  if (ours) return std::string(what) + ": only the reader reads it";
  if (theirs && wellFormed) return std::string(what) + ": only libplist reads it";
  return {};
}

template <typename T>
std::optional<PlistValue> asValue(std::optional<T> value) {
  if (!value) return std::nullopt;
  return PlistValue{std::move(*value)};
}

} // namespace

// Stricter than ==: the kinds must match, and dictionaries must hold the same entries in the same
// order. The equal index is also what lets std::get below succeed.
bool identical(const PlistValue& a, const PlistValue& b) {
  if (a.storage.index() != b.storage.index()) return false;
  return std::visit(
      [&](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        const T& right = std::get<T>(b.storage);
        if constexpr (std::is_same_v<T, double>) {
          // Comparing bits makes a NaN equal to itself when its bits match, and keeps 0.0 and -0.0
          // apart.
          return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right);
        } else if constexpr (std::is_same_v<T, PlistDate>) {
          return std::bit_cast<std::uint64_t>(left.secondsSinceReferenceDate) ==
                 std::bit_cast<std::uint64_t>(right.secondsSinceReferenceDate);
        } else if constexpr (std::is_same_v<T, PlistArray>) {
          if (left.size() != right.size()) return false;
          for (std::size_t i = 0; i < left.size(); ++i) {
            if (!identical(left[i], right[i])) return false;
          }
          return true;
        } else if constexpr (std::is_same_v<T, PlistDictionary>) {
          const auto& l = left.entries();
          const auto& r = right.entries();
          if (l.size() != r.size()) return false;
          for (std::size_t i = 0; i < l.size(); ++i) {
            if (l[i].first != r[i].first || !identical(l[i].second, r[i].second)) return false;
          }
          return true;
        } else {
          return left == right;
        }
      },
      a.storage);
}

std::string xmlReadersDisagree(std::span<const std::uint8_t> bytes) {
  // The upper limit keeps the cast to uint32_t in libplistTree from cutting the size.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return {};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0) return {};
  // libplist recurses per level without a bound; the reader is only ever handed what passes.
  if (!PropertyList::hasReasonableXmlShape(bytes)) return {};
  // libplist takes quadratic time on large dictionaries: a large input would time the
  // comparison out, not the reader.
  if (std::count(bytes.begin(), bytes.end(), '<') > 20000) return {};
  if (hasOddProlog(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return {};
  if (startsWithEmptyContainer(bytes)) return {};
  const PlistRoot tree = libplistTree(bytes);
  const bool wellFormed = isWellFormed(bytes);
  std::optional<PlistValue> theirs;
  // Without a tree `theirs` stays absent, which `compare` takes as a refusal by libplist.
  if (tree) theirs = PropertyList::convertLibplistNode(tree.get(), 0);
  std::string difference = compare("whole", PropertyList::parseXml(bytes), theirs, wellFormed);
  if (!difference.empty()) return difference;
  // Reached only when the whole values raised no difference, so a report of "keys" points at
  // parseXmlDictionary or the picking. With no tree, libplistPicked gets null and returns nothing.
  return compare("keys", asValue(PropertyList::parseXmlDictionary(bytes, keysRead)), asValue(libplistPicked(tree.get())),
                 wellFormed);
}

} // namespace orvane::BundleKit
