#pragma once

#include "PropertyList/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvane::PropertyList {

/// False when the containers of an XML text nest deeper than `maxDepth` (the reader recurses
/// once per level) or it has more than `maxNodes` elements: such text is refused unread.
bool hasReasonableXmlShape(std::span<const std::uint8_t> bytes);

/// Reads the XML form of a property list into the values libplist 2.2's reader gives for the
/// same well-formed document, in time and memory linear in its size. Text that is not
/// well-formed XML (a NUL byte, a byte-order mark, unclosed elements) gives no value, as does
/// a document libplist refuses.
std::optional<PlistValue> parseXml(std::span<const std::uint8_t> bytes);

/// The entries of the top-level dictionary named in `keys`, in the order of `keys`; the rest
/// of the document is checked but not kept. No value when the document does not read or its
/// top level is not a dictionary.
std::optional<PlistDictionary> parseXmlDictionary(std::span<const std::uint8_t> bytes,
                                                  std::span<const std::string_view> keys);

/// hasReasonableXmlShape, then parseXml or parseXmlDictionary when it holds: the same values,
/// with one pass over the text before the parse rather than two.
std::optional<PlistValue> parseReasonableXml(std::span<const std::uint8_t> bytes);
std::optional<PlistDictionary> parseReasonableXmlDictionary(std::span<const std::uint8_t> bytes,
                                                            std::span<const std::string_view> keys);

} // namespace orvane::PropertyList
