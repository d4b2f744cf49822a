#include "FileSystem/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace orvane::FileSystem {

namespace {

// Closes quietly: a failure to close a file that was only read changes nothing.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

// Opens a regular file for reading without blocking on a FIFO and without making a terminal
// the controlling one. Anything but a regular file is refused before it is read.
Expected<int> openRegularFile(const std::string& path, struct stat& info) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) {
    // A symbolic link: look at its target before opening it, so a link to a device is never opened.
    if (::stat(path.c_str(), &info) != 0) return SystemError{errno};
    if (S_ISDIR(info.st_mode)) return SystemError{EISDIR};
    if (!S_ISREG(info.st_mode)) return SystemError{EINVAL};
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  }
  if (fd < 0) return SystemError{errno};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return SystemError{error};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return SystemError{S_ISDIR(info.st_mode) ? EISDIR : EINVAL};
  }
  return fd;
}

// Reads until `count` bytes or the end of the file; EINTR is retried.
Expected<std::vector<std::uint8_t>> readUpTo(int fd, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t n = ::read(fd, bytes.data() + filled, count - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError{errno};
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

EntryType entryType(unsigned char type) {
  switch (type) {
  case DT_REG: return EntryType::file;
  case DT_DIR: return EntryType::directory;
  case DT_LNK: return EntryType::symbolicLink;
  case DT_UNKNOWN: return EntryType::unknown;
  default: return EntryType::other;
  }
}

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Expected<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::size_t maxBytes) {
  struct stat info {};
  Expected<int> opened = openRegularFile(path, info);
  if (!opened) return opened.error();
  const FileDescriptor file(*opened);
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) return SystemError{EFBIG};
  // One byte more than the size seen, so that growth while reading is noticed.
  Expected<std::vector<std::uint8_t>> bytes = readUpTo(file.get(), static_cast<std::size_t>(info.st_size) + 1);
  if (bytes && bytes->size() > maxBytes) return SystemError{EFBIG};
  return bytes;
}

Expected<std::vector<std::uint8_t>> readFileStart(const std::string& path, std::size_t count) {
  struct stat info {};
  Expected<int> opened = openRegularFile(path, info);
  if (!opened) return opened.error();
  const FileDescriptor file(*opened);
  return readUpTo(file.get(), count);
}

// Folder listings go straight to getdents64 with one buffer per thread: opendir would allocate
// and clear a fresh buffer for every folder, which costs more than the listing itself.
namespace {

constexpr std::size_t listingBufferSize = 32 * 1024;

std::uint8_t* listingBuffer() {
  alignas(struct dirent64) thread_local std::uint8_t buffer[listingBufferSize];
  return buffer;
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
    for (std::size_t at = 0; at < static_cast<std::size_t>(filled);) {
      unsigned short recordLength = 0;
      unsigned char type = DT_UNKNOWN;
      std::memcpy(&recordLength, buffer + at + offsetof(struct dirent64, d_reclen), sizeof recordLength);
      std::memcpy(&type, buffer + at + offsetof(struct dirent64, d_type), sizeof type);
      if (recordLength == 0) return EIO;
      const char* name = reinterpret_cast<const char*>(buffer + at + offsetof(struct dirent64, d_name));
      if (!isDotOrDotDot(name)) entries.push_back({name, entryType(type)});
      at += recordLength;
    }
  }
}

int openFolder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

} // namespace

Expected<std::vector<DirectoryEntry>> listDirectory(const std::string& path) {
  const int fd = openFolder(path);
  if (fd < 0) return SystemError{errno};
  const FileDescriptor folder(fd);
  std::vector<DirectoryEntry> entries;
  if (const int error = readListing(folder.get(), entries); error != 0) return SystemError{error};
  return entries;
}

int listingError(const std::string& path) {
  const int fd = openFolder(path);
  if (fd < 0) return errno;
  const FileDescriptor folder(fd);
  // One read is enough to learn whether the names can be listed.
  const ssize_t filled = ::getdents64(folder.get(), listingBuffer(), listingBufferSize);
  return filled < 0 ? errno : 0;
}

std::string reasonText(int errorCode) {
  switch (errorCode) {
  case EACCES:
  case EPERM: return "permission denied";
  case ENOTDIR: return "not a directory";
  case ENOENT: return "no such file or directory";
  case ELOOP: return "too many levels of symbolic links";
  case ENAMETOOLONG: return "file name too long";
  case EIO: return "input/output error";
  default: break;
  }
  std::string text = std::strerror(errorCode);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

} // namespace orvane::FileSystem
