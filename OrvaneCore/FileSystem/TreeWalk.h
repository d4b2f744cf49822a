#pragma once

#include "FileSystem/DirectoryListing.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane::FileSystem {

/// One entry reported by the walk.
struct WalkEntry {
  const std::string& path;  ///< the folder's path, "/" and the name
  std::string_view name;
  EntryType type;           ///< never unknown: looked up without following links when the listing did not say
};

/// Decides, for each entry, whether the walk enters it (only directories are ever entered).
using WalkVisitor = std::function<bool(const WalkEntry&)>;

/// Walks the tree below `root` depth first, reporting each entry before its contents. Skips
/// names starting with a dot, never follows symbolic links and never enters what the visitor
/// declines. Folders that cannot be listed, and entries whose type cannot be read, are passed
/// over. Returns false when `root` itself cannot be listed.
bool walkTree(const std::string& root, const WalkVisitor& visit);

} // namespace orvane::FileSystem
