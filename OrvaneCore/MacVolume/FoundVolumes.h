#pragma once

#include <string>
#include <vector>

// Mac volumes mounted on this machine, found where desktops and people mount disks.
namespace orvane::MacVolume {

/// One Mac volume found mounted.
struct FoundVolume {
  std::string name; ///< the last component of `path`, as the file system spells it
  std::string path; ///< the volume's folder: search root + "/" + name, or the search root itself

  bool operator==(const FoundVolume&) const = default;
};

/// Where disks get mounted, in this order: "/media/<user>" and "/run/media/<user>" (where the
/// desktop mounts the disks of user `userName`), "/mnt" and "/Volumes". An empty `userName`
/// leaves out the first two.
std::vector<std::string> mountSearchRoots(const std::string& userName);

/// `mountSearchRoots` for the user running this process: the password database's name for
/// the real user id, else the USER variable, else none.
std::vector<std::string> mountSearchRootsForCurrentUser();

/// The Mac volumes among the search roots and the folders directly in them: those that hold
/// at least one present standard plugin folder (`standardFolders`). Search roots in the order
/// given, each root before the folders in it, those in byte order of their names. Search roots
/// that are missing or cannot be listed give nothing (this is an offer, not a scan); hidden
/// entries, symbolic links and files in a root are passed over. A folder reached twice (the
/// same device and inode) is listed once, where it was first found.
std::vector<FoundVolume> findMacVolumes(const std::vector<std::string>& searchRoots);

} // namespace orvane::MacVolume
