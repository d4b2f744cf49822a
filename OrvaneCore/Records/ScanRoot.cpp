/*
 * Builds the standard scan list and hashes scan roots for use in unordered containers.
 */
#include "Records/ScanRoot.h"

#include "FileSystem/Files.h"
#include "FileSystem/HomeDirectory.h"

#include <functional>

namespace orvane {

std::vector<ScanRoot> ScanRoot::defaults() { return defaults(FileSystem::homeDirectory()); }

std::vector<ScanRoot> ScanRoot::defaults(const std::string& home) {
  const std::vector<std::string> paths = {
      "/Library/Audio/Plug-Ins",
      home + "/Library/Audio/Plug-Ins",
      "/Library/Application Support/Avid/Audio/Plug-Ins",
  };
  std::vector<ScanRoot> roots;
  // Folders that are not there stay in the list with `exists` false, so its length and order are
  // the same on every machine.
  for (const std::string& path : paths) roots.push_back({.path = path, .isEnabled = true, .exists = FileSystem::exists(path)});
  return roots;
}

} // namespace orvane

// Uses only fields that operator== compares, so equal roots hash alike. Mixing in the shifted seed
// makes the result depend on which flag is set.
std::size_t std::hash<orvane::ScanRoot>::operator()(const orvane::ScanRoot& root) const noexcept {
  std::size_t seed = std::hash<std::string>{}(root.path);
  seed ^= (root.isEnabled ? 0x51ULL : 0x17ULL) + (seed << 6) + (seed >> 2);
  seed ^= (root.exists ? 0x93ULL : 0x2BULL) + (seed << 6) + (seed >> 2);
  return seed;
}
