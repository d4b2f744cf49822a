#pragma once

#include "PropertyList/PlistLimits.h"
#include "PropertyList/PlistValue.h"

#include <optional>

namespace orvane::PropertyList {

/// The value of a libplist node (a `plist_t`) found `depth` levels below the root; no value
/// when the tree is deeper than `maxDepth` or holds a node of no value type.
std::optional<PlistValue> convertLibplistNode(void* node, std::size_t depth);

} // namespace orvane::PropertyList
