#pragma once

#include "FileSystem/FileIdentity.h"
#include "Support/Expected.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Listing one folder. The interface is the same everywhere; each system has its own
// implementation in its platform folder (Linux/), chosen by the build.
namespace orvane::FileSystem {

/// What a folder listing says of an entry without following it.
enum class EntryType { file, directory, symbolicLink, other, unknown };

struct DirectoryEntry {
  std::string name;
  EntryType type = EntryType::unknown;
};

/// The entries of one folder (not recursive, hidden entries included, "." and ".." left out),
/// in the order the file system gives them. `unknown` where the listing does not say.
Expected<std::vector<DirectoryEntry>> listDirectory(const std::string& path);

/// The type of the entry at `path`, of the link itself when it is one; the errno when it cannot
/// be looked at. For entries whose type the listing did not say.
Expected<EntryType> entryTypeAt(const std::string& path);

/// 0 when the names of the folder's entries can be listed, else the errno of the failure.
int listingError(const std::string& path);

/// A folder opened for listing, so that which folder it is is known before its entries are
/// read: a folder reached a second time need not be listed again. Closed with the object.
class OpenFolder {
public:
  /// Opens the folder at `path`, symbolic links followed.
  explicit OpenFolder(const std::string& path);

  /// Opens the folder at `relativePath` below the open `folder`, looked up from it rather than
  /// along the whole path; as the path to it (lengthOfPathTo) would open, one past the
  /// system's limit included (ENAMETOOLONG). The folder's own errno when it is not open.
  OpenFolder(const OpenFolder& folder, const std::string& relativePath);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  /// 0 when the folder is open, else the errno of opening it.
  int error() const { return error_; }

  /// The open folder's device and inode; no value when it is not open or cannot be looked at.
  std::optional<FileIdentity> identity() const;

  /// The device and inode of the entry `name` (symbolic links followed), looked up from the
  /// open folder; no value when it cannot be looked at or the path would be past the limit.
  std::optional<FileIdentity> identityOf(const std::string& name) const;

  /// The folder's entries, as `listDirectory` gives them. Read once: the listing is not rewound.
  Expected<std::vector<DirectoryEntry>> entries() const;

  /// The open folder's descriptor, from which its entries are opened (Files.h); -1 when not open.
  int descriptor() const { return fd_; }

  /// 0 when the entry `name` (or a relative path) can be looked up from the folder, else the
  /// errno a lookup by the path to it would fail with: the folder's own when it is not open, or
  /// ENAMETOOLONG when that path reaches the system's limit.
  int errorOfEntry(std::string_view name) const;

  /// The length of the path to the entry `name`: the folder's path, a slash unless the path
  /// ends with one, and `name`, as FileSystem::joined makes it.
  std::size_t lengthOfPathTo(std::string_view name) const { return pathLength_ + (endsWithSlash_ ? 0 : 1) + name.size(); }

private:
  int fd_ = -1;
  int error_ = 0;
  std::size_t pathLength_ = 0;
  bool endsWithSlash_ = false;
};

} // namespace orvane::FileSystem
