#pragma once

#include "Support/Expected.h"

#include <string>
#include <vector>

// The plugin folders of a Mac volume mounted on this machine (a disk, a disk image, a backup,
// a Time Machine snapshot's volume folder or a copy of one): where macOS keeps plugins, read
// relative to the volume's folder instead of "/".
namespace orvane::MacVolume {

/// Whether a standard folder is there, as far as this process can tell.
enum class Presence {
  present,     ///< something is at the path (links followed); reading it shows what it is
  absent,      ///< nothing is at the path, or a folder on the way is not a folder
  unreachable, ///< a folder on the way cannot be searched (or another error): it may be there
};

/// One standard plugin folder of a volume.
struct StandardFolder {
  std::string path;
  Presence presence = Presence::absent;
  int errorCode = 0; ///< the errno that made it unreachable; 0 when present or absent

  bool operator==(const StandardFolder&) const = default;
};

/// The standard plugin folders of one volume, and what stood in the way of finding them.
struct VolumeFolders {
  /// In reading order: "<v>/Library/Audio/Plug-Ins"; then
  /// "<v>/Users/<user>/Library/Audio/Plug-Ins" for each user folder in byte order of the
  /// names; then "<v>/Library/Application Support/Avid/Audio/Plug-Ins". The machine's and the
  /// Avid folder are always listed, and so is every user's, whatever its presence. Hidden user
  /// folders (names starting with ".") and "Shared" are listed only when their plugin folder is
  /// not absent. Entries of "<v>/Users" that are not folders, symbolic links among them, are no
  /// user folders: a link's target would be read on this machine, not on the volume.
  std::vector<StandardFolder> folders;
  /// "<v>/Users".
  std::string usersFolder;
  /// 0, or the errno when `usersFolder` is there but could not be listed: then no user's folder
  /// is in `folders`, and the caller must say so. A volume without a Users folder gives 0.
  int usersListingError = 0;

  bool operator==(const VolumeFolders&) const = default;
};

/// The standard plugin folders of the volume whose folder is `volume`. The path is used as
/// given, trailing slashes left out ("/" gives this machine's own layout); it need not be a
/// mount point. Fails with the errno of looking up `volume` when nothing is there (or it
/// cannot be looked up), and with ENOTDIR when it is not a folder. Reads only: one look at
/// each standard path and one listing of "<v>/Users".
Expected<VolumeFolders> standardFolders(const std::string& volume);

} // namespace orvane::MacVolume
