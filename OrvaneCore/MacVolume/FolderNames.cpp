/*
 * Picks the real folders out of a listing and sorts their names, so that results don't depend on
 * the order the file system returns.
 */
#include "MacVolume/FolderNames.h"

#include <sys/stat.h>

#include <algorithm>

namespace orvane::MacVolume {

std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

std::vector<std::string> folderNames(const std::string& folder, const std::vector<FileSystem::DirectoryEntry>& entries) {
  const std::string base = withoutTrailingSlashes(folder);
  std::vector<std::string> names;
  for (const FileSystem::DirectoryEntry& entry : entries) {
    bool isFolder = entry.type == FileSystem::EntryType::directory;
    if (entry.type == FileSystem::EntryType::unknown) {
      struct stat info {};
      // lstat keeps a link to a folder from counting as one; an entry that cannot be looked up is
      // left out.
      isFolder = ::lstat((base + "/" + entry.name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    if (isFolder) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace orvane::MacVolume
