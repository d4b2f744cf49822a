/*
 * Searches the usual mount places for folders laid out like a Mac volume. Each search root is
 * listed, then the root and its visible subfolders pass through one check that drops repeats and
 * asks standardFolders whether any plugin folder is present. The set of device and inode pairs is
 * shared across all roots, so their order decides under which path a volume is reported.
 */
#include "MacVolume/FoundVolumes.h"

#include "FileSystem/DirectoryListing.h"
#include "MacVolume/FolderNames.h"
#include "MacVolume/StandardFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace orvane::MacVolume {

namespace {

std::string currentUserName() {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  // Doubles the buffer while the entry does not fit, stopping once it has reached 1 MiB.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1U << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0') return found->pw_name;
  const char* fromEnvironment = std::getenv("USER");
  return fromEnvironment != nullptr ? fromEnvironment : "";
}

// One present folder is enough, be it the machine's, a user's or Avid's; an unreachable one does
// not count.
bool holdsStandardFolder(const std::string& path) {
  const Expected<VolumeFolders> folders = standardFolders(path);
  return folders && std::any_of(folders->folders.begin(), folders->folders.end(),
                                [](const StandardFolder& folder) { return folder.presence == Presence::present; });
}

std::string lastComponent(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  // "/mnt/Disk/" gives "Disk", while "/" is kept whole so that a volume at the root still has a
  // name.
  return slash == std::string::npos || trimmed.size() == 1 ? trimmed : trimmed.substr(slash + 1);
}

} // namespace

std::vector<std::string> mountSearchRoots(const std::string& userName) {
  std::vector<std::string> roots;
  if (!userName.empty()) {
    roots.push_back("/media/" + userName);
    roots.push_back("/run/media/" + userName);
  }
  roots.push_back("/mnt");
  roots.push_back("/Volumes");
  return roots;
}

std::vector<std::string> mountSearchRootsForCurrentUser() { return mountSearchRoots(currentUserName()); }

std::vector<FoundVolume> findMacVolumes(const std::vector<std::string>& searchRoots) {
  std::vector<FoundVolume> volumes;
  std::set<std::pair<dev_t, ino_t>> seen;
  const auto consider = [&volumes, &seen](std::string path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    // The pair is recorded before the plugin folders are checked, so a folder that fails the check
    // isn't examined again under another path.
    if (!seen.insert({info.st_dev, info.st_ino}).second) return;
    // Braced initialisers run left to right, so the name is taken before `path` is moved away.
    if (holdsStandardFolder(path)) volumes.push_back({lastComponent(path), std::move(path)});
  };

  for (const std::string& root : searchRoots) {
    Expected<std::vector<FileSystem::DirectoryEntry>> listing = FileSystem::listDirectory(root);
    // This comes before the root itself is considered, so a root that cannot be listed is never
    // offered.
    if (!listing) continue;
    consider(root);
    const std::string base = withoutTrailingSlashes(root);
    for (const std::string& name : folderNames(root, *listing)) {
      if (name.front() != '.') consider(base + "/" + name);
    }
  }
  return volumes;
}

} // namespace orvane::MacVolume
