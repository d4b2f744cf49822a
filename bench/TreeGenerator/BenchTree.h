#pragma once

#include <cstdint>
#include <string>

// Large, seeded plugin trees for measuring a scan.
namespace orvane::BenchTree {

/// What a written tree holds.
struct TreeCounts {
  std::size_t bundles = 0;
  std::size_t families = 0;
  std::size_t vendors = 0;
  std::size_t binaryPlists = 0;
};

/// Writes exactly `bundleCount` plugin bundles below `folder` (which must exist and be empty
/// but for the caller's files) in a Mac-like layout: "Library/Audio/Plug-Ins/<format folder>",
/// the same below "Users/studio", and "Library/Application Support/Avid/Audio/Plug-Ins" for
/// AAX, some vendors with folders of their own. The same `bundleCount` and `seed` always give
/// the same tree. Throws std::system_error when a file cannot be written.
TreeCounts writeTree(const std::string& folder, std::size_t bundleCount, std::uint64_t seed);

} // namespace orvane::BenchTree
