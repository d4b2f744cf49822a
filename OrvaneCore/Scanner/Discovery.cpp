/*
 * Finds plugin bundles by folder name: the extension decides the format, and the entry must be a
 * directory. A root that is itself a bundle is returned alone; otherwise the tree below it is
 * walked.
 */
#include "Scanner/Discovery.h"

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Files.h"
#include "FileSystem/Path.h"
#include "FileSystem/TreeWalk.h"

#include <optional>
#include <string_view>

namespace orvane::scanner {

std::optional<PluginFormat> bundleFormat(std::string_view fileName) {
  const std::optional<std::string_view> extension = FileSystem::extension(fileName);
  if (!extension) return std::nullopt;
  return formatFromBundleExtension(*extension);
}

std::optional<PluginFormat> bundleFormatOfFolder(const std::string& path) {
  const std::optional<PluginFormat> format = bundleFormat(FileSystem::lastComponent(path));
  // The name is tested first, so the file system is asked only about names with a known extension.
  // A plain file called "x.vst3" is turned away here.
  if (!format || !FileSystem::isDirectory(path)) return std::nullopt;
  return format;
}

bool isReadable(const std::string& path) { return FileSystem::listingError(path) == 0; }

std::vector<FoundBundle> bundles(const std::string& under) {
  // A folder given as a root may be a bundle itself (a plugin on the desktop, say).
  if (const std::optional<PluginFormat> format = bundleFormatOfFolder(under)) {
    // Trailing slashes are dropped, so "/a/x.vst3/" is reported as "/a/x.vst3".
    return {FoundBundle{.path = std::string(FileSystem::withoutTrailingSlashes(under)), .format = *format}};
  }
  std::vector<FoundBundle> found;
  // The returned bool tells the walk whether to go into the entry. A bundle is recorded but not
  // entered, so plugins nested inside it are not listed separately.
  FileSystem::walkTree(under, [&found](const FileSystem::WalkEntry& entry) {
    if (entry.type != FileSystem::EntryType::directory) return false;
    if (const std::optional<PluginFormat> format = bundleFormat(entry.name)) {
      found.push_back({.path = entry.path, .format = *format});
      return false;
    }
    return true;
  });
  return found;
}

} // namespace orvane::scanner
