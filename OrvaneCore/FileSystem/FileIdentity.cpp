/*
 * Takes device and inode from one stat call, so both describe the same file, and widens them to 64
 * bits.
 */
#include "FileSystem/FileIdentity.h"

#include <sys/stat.h>

namespace orvane::FileSystem {

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{.device = static_cast<std::uint64_t>(info.st_dev), .inode = static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace orvane::FileSystem
