#include "Scanner/PluginScanner.h"

#include "FileSystem/Files.h"
#include "FileSystem/TreeWalk.h"

namespace orvane {

namespace {

std::optional<PluginFormat> bundleFormat(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return formatFromBundleExtension(fileName.substr(dot + 1));
}

std::string_view lastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

bool PluginScanner::isReadable(const std::string& path) { return FileSystem::listingError(path) == 0; }

std::vector<FoundBundle> PluginScanner::bundles(const std::string& under) {
  // A folder given as a root may be a bundle itself (a plugin on the desktop, say).
  if (const std::optional<PluginFormat> format = bundleFormat(lastComponent(under));
      format && FileSystem::isDirectory(under)) {
    std::string path = under;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return {FoundBundle{std::move(path), *format}};
  }
  std::vector<FoundBundle> found;
  FileSystem::walkTree(under, [&found](const FileSystem::WalkEntry& entry) {
    if (entry.type != FileSystem::EntryType::directory) return false;
    if (const std::optional<PluginFormat> format = bundleFormat(entry.name)) {
      found.push_back({entry.path, *format});
      return false;
    }
    return true;
  });
  return found;
}

} // namespace orvane
