#pragma once

#include <cstddef>

namespace orvane::PropertyList {

// Deeper trees than any real Info.plist are refused rather than converted, so that a hostile
// file cannot exhaust the stack.
inline constexpr std::size_t maxDepth = 256;

// Larger trees are refused too: an Info.plist holds hundreds of values, a bundle with a
// thousand audio components some ten thousand. Every node costs both readers an allocation or
// two, and a tree of a million nodes takes a quarter of a second, past the time one bundle may
// take.
inline constexpr std::size_t maxNodes = std::size_t{1} << 17;

} // namespace orvane::PropertyList
