#pragma once

#include "PropertyList/PlistLimits.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane::PropertyList {

/// Limits on the tree a binary property list describes once its shared objects are expanded.
struct ShapeLimits {
  std::size_t maxDepth = PropertyList::maxDepth;
  std::size_t maxNodes = PropertyList::maxNodes;
};

/// True when the bytes are a binary property list whose object table is well-formed enough to
/// walk, free of reference cycles and of UTF-16 dictionary keys holding U+0000, and whose
/// expanded tree stays within `limits`. The reader
/// behind it recurses per level and copies shared objects, so a small hostile file could
/// otherwise exhaust the stack or the memory.
bool hasReasonableShape(std::span<const std::uint8_t> bytes, ShapeLimits limits = {});

} // namespace orvane::PropertyList
