/*
 * Lists folders and tells what kind of entry a name is, handing failures back as errno values. An
 * OpenFolder holds either a descriptor or the error that kept it from opening, and its listing and
 * lookups check for that first. Listings go through readListing, which fills the calling thread's
 * buffer and steps through the records in it. A folder opened from another one starts at the
 * parent's descriptor, so only the relative part is looked up.
 */
#include "FileSystem/DirectoryListing.h"

#include "FileSystem/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Folder listings go straight to getdents64 with one buffer per thread: opendir would allocate
// and clear a fresh buffer for every folder, which costs more than the listing itself.
namespace orvane::FileSystem {

namespace {

constexpr std::size_t listingBufferSize = 32 * 1024;

// Each call on a thread returns the same memory, so a new read overwrites the records of the one
// before.
std::uint8_t* listingBuffer() {
  alignas(struct dirent64) thread_local std::uint8_t buffer[listingBufferSize];
  return buffer;
}

EntryType entryType(unsigned char type) {
  switch (type) {
  case DT_REG: return EntryType::file;
  case DT_DIR: return EntryType::directory;
  case DT_LNK: return EntryType::symbolicLink;
  // Some file systems do not report a type in the listing; unknown is kept apart from other so
  // that a caller can look it up.
  case DT_UNKNOWN: return EntryType::unknown;
  default: return EntryType::other;
  }
}

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Reads the whole listing of an open folder; 0 or the errno of the failing call.
int readListing(int fd, std::vector<DirectoryEntry>& entries) {
  std::uint8_t* buffer = listingBuffer();
  for (;;) {
    const ssize_t filled = ::getdents64(fd, buffer, listingBufferSize);
    if (filled < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (filled == 0) return 0;
    // Records vary in length, so each one's own length leads to the next: lengths 24 and 32 move
    // `at` from 0 to 24 to 56, where a fill of 56 bytes ends.
    for (std::size_t at = 0; at < static_cast<std::size_t>(filled);) {
      unsigned short recordLength = 0;
      unsigned char type = DT_UNKNOWN;
      std::memcpy(&recordLength, buffer + at + offsetof(struct dirent64, d_reclen), sizeof recordLength);
      std::memcpy(&type, buffer + at + offsetof(struct dirent64, d_type), sizeof type);
      // A zero length would leave `at` in place and the loop would never end.
      if (recordLength == 0) return EIO;
      const char* name = reinterpret_cast<const char*>(buffer + at + offsetof(struct dirent64, d_name));
      if (!isDotOrDotDot(name)) entries.push_back({name, entryType(type)});
      at += recordLength;
    }
  }
}

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

int openFolder(const std::string& path) { return ::open(path.c_str(), folderFlags); }

FileIdentity identityIn(const struct stat& info) {
  return FileIdentity{.device = static_cast<std::uint64_t>(info.st_dev), .inode = static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace

Expected<std::vector<DirectoryEntry>> listDirectory(const std::string& path) { return OpenFolder(path).entries(); }

Expected<EntryType> entryTypeAt(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, so a link to a folder is reported as a symbolic link.
  if (::lstat(path.c_str(), &info) != 0) return SystemError{errno};
  if (S_ISLNK(info.st_mode)) return EntryType::symbolicLink;
  if (S_ISDIR(info.st_mode)) return EntryType::directory;
  if (S_ISREG(info.st_mode)) return EntryType::file;
  return EntryType::other;
}

int listingError(const std::string& path) {
  const int fd = openFolder(path);
  if (fd < 0) return errno;
  const FileDescriptor folder(fd);
  // One read is enough to learn whether the names can be listed.
  const ssize_t filled = ::getdents64(folder.get(), listingBuffer(), listingBufferSize);
  // The result is taken before `folder` is destroyed, so closing cannot change the errno returned.
  return filled < 0 ? errno : 0;
}

OpenFolder::OpenFolder(const std::string& path)
    : fd_(openFolder(path)), pathLength_(path.size()), endsWithSlash_(!path.empty() && path.back() == '/') {
  if (fd_ < 0) error_ = errno;
}

OpenFolder::OpenFolder(const OpenFolder& folder, const std::string& relativePath)
    : pathLength_(folder.lengthOfPathTo(relativePath)), endsWithSlash_(!relativePath.empty() && relativePath.back() == '/') {
  error_ = folder.errorOfEntry(relativePath);
  if (error_ != 0) return;
  fd_ = ::openat(folder.descriptor(), relativePath.c_str(), folderFlags);
  if (fd_ < 0) error_ = errno;
}

// An earlier open error wins over the length check. PATH_MAX counts the terminating null, so where
// it is 4096 a path of 4095 bytes passes and one of 4096 does not.
int OpenFolder::errorOfEntry(std::string_view name) const {
  if (error_ != 0) return error_;
  // The full path is never walked, but it is what a lookup from the folder stands for.
  return lengthOfPathTo(name) >= PATH_MAX ? ENAMETOOLONG : 0;
}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FileIdentity> OpenFolder::identity() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  return identityIn(info);
}

std::optional<FileIdentity> OpenFolder::identityOf(const std::string& name) const {
  struct stat info {};
  // Flags of 0 follow links, so a link gives the identity of its target.
  if (errorOfEntry(name) != 0 || ::fstatat(fd_, name.c_str(), &info, 0) != 0) return std::nullopt;
  return identityIn(info);
}

Expected<std::vector<DirectoryEntry>> OpenFolder::entries() const {
  if (fd_ < 0) return SystemError{error_};
  std::vector<DirectoryEntry> entries;
  // After a failed read the names gathered so far are dropped, never returned as a partial list.
  if (const int error = readListing(fd_, entries); error != 0) return SystemError{error};
  return entries;
}

} // namespace orvane::FileSystem
