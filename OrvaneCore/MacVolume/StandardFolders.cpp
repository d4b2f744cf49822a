/*
 * Builds the plugin folder paths of a volume and records for each whether it can be reached. The
 * order of the push_back calls is the reading order callers receive: machine, users, Avid. Only a
 * bad volume path makes the whole call fail; later trouble is stored in the result.
 */
#include "MacVolume/StandardFolders.h"

#include "FileSystem/DirectoryListing.h"
#include "MacVolume/FolderNames.h"

#include <sys/stat.h>

#include <cerrno>

namespace orvane::MacVolume {

namespace {

constexpr const char* machineFolder = "/Library/Audio/Plug-Ins";
// Same text as the machine's folder, but appended to a user's folder: "/mnt/Disk/Users/ann" plus
// this.
constexpr const char* userFolder = "/Library/Audio/Plug-Ins";
constexpr const char* avidFolder = "/Library/Application Support/Avid/Audio/Plug-Ins";

StandardFolder lookedUp(std::string path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return {std::move(path), Presence::present, 0};
  // Saved at once, before building the result can overwrite errno.
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return {std::move(path), Presence::absent, 0};
  return {std::move(path), Presence::unreachable, error};
}

// "Shared" and hidden folders belong to no one; they count only when they hold plugins.
bool isEveryonesFolder(const std::string& name) { return name == "Shared" || name.front() == '.'; }

} // namespace

Expected<VolumeFolders> standardFolders(const std::string& volume) {
  struct stat info {};
  if (::stat(volume.c_str(), &info) != 0) return SystemError{errno};
  if (!S_ISDIR(info.st_mode)) return SystemError{ENOTDIR};

  // For "/" the base is empty, so the paths below start with one slash.
  const std::string base = withoutTrailingSlashes(volume);
  VolumeFolders result;
  result.usersFolder = base + "/Users";
  result.folders.push_back(lookedUp(base + machineFolder));

  Expected<std::vector<FileSystem::DirectoryEntry>> users = FileSystem::listDirectory(result.usersFolder);
  if (users) {
    // Links are never user folders (see the header).
    for (const std::string& name : folderNames(result.usersFolder, *users)) {
      StandardFolder folder = lookedUp(result.usersFolder + "/" + name + userFolder);
      // An unreachable folder is kept even here, since it may hold plugins.
      if (isEveryonesFolder(name) && folder.presence == Presence::absent) continue;
      result.folders.push_back(std::move(folder));
    }
  } else if (const int error = users.error().code; error != ENOENT && error != ENOTDIR) {
    // A missing Users folder, or a file in its place, leaves this at 0.
    result.usersListingError = error;
  }

  result.folders.push_back(lookedUp(base + avidFolder));
  return result;
}

} // namespace orvane::MacVolume
