#pragma once

#include "PropertyList/PlistValue.h"

#include <cstdint>
#include <span>
#include <string>

// Holds the XML property-list reader to libplist's: the same document must give the same
// values, or be refused by both.
namespace orvane::BundleKit {

/// True when both values are the same tree: the same types, the same keys in the same order,
/// reals bit for bit.
bool identical(const PlistValue& a, const PlistValue& b);

/// Empty when the reader and libplist agree on `bytes` (an XML property list or anything else
/// that is not a binary one), whole and for the keys an inspection reads; otherwise what
/// differs. The reader may refuse what is not well-formed XML where libplist reads it. Inputs
/// of more than 20,000 tags are not compared (libplist would take seconds over them), nor
/// those with processing instructions besides the declaration or a DOCTYPE holding markup, nor
/// those whose top value is an empty array or dictionary written "<array/>" or "<dict/>", which
/// libplist 2.2 leaves open.
std::string xmlReadersDisagree(std::span<const std::uint8_t> bytes);

} // namespace orvane::BundleKit
