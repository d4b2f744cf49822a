#pragma once

#include "PropertyList/PlistValue.h"

#include <optional>

namespace orvane::PropertyList {

// Deeper trees than any real Info.plist are refused rather than converted, so that a hostile
// file cannot exhaust the stack.
inline constexpr int maxDepth = 256;

/// The value of a libplist node (a `plist_t`) found `depth` levels below the root; no value
/// when the tree is deeper than `maxDepth` or holds a node of no value type.
std::optional<PlistValue> convertLibplistNode(void* node, int depth);

} // namespace orvane::PropertyList
