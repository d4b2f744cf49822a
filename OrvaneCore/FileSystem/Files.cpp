#include "FileSystem/Files.h"

#include "FileSystem/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace orvane::FileSystem {

namespace {

// Opens a regular file for reading without blocking on a FIFO and without making a terminal
// the controlling one. Anything but a regular file is refused before it is read. `path` is
// looked up from the open folder `folder`, or from the working folder for AT_FDCWD.
Expected<int> openRegularFile(int folder, const char* path, struct stat& info) {
  int fd = ::openat(folder, path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) {
    // A symbolic link: look at its target before opening it, so a link to a device is never opened.
    if (::fstatat(folder, path, &info, 0) != 0) return SystemError{errno};
    if (S_ISDIR(info.st_mode)) return SystemError{EISDIR};
    if (!S_ISREG(info.st_mode)) return SystemError{EINVAL};
    fd = ::openat(folder, path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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

// Reads until `into` is full, the file ends, or as many bytes as `size` (the size the open
// file was seen with) have come: a read to learn that a file of known size has ended would
// double the reads of every small file. EINTR is retried. The number of bytes read.
Expected<std::size_t> readInto(int fd, std::span<std::uint8_t> into, off_t size) {
  std::size_t filled = 0;
  while (filled < into.size()) {
    const ssize_t n = ::read(fd, into.data() + filled, into.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError{errno};
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    // A size of 0 may be a file system's way of not saying (some FUSE mounts): read on.
    if (size > 0 && filled >= static_cast<std::size_t>(size)) break;
  }
  return filled;
}

Expected<std::span<const std::uint8_t>> readStartOf(int folder, const char* path, std::span<std::uint8_t> buffer) {
  struct stat info {};
  Expected<int> opened = openRegularFile(folder, path, info);
  if (!opened) return opened.error();
  const FileDescriptor file(*opened);
  const Expected<std::size_t> filled = readInto(file.get(), buffer, info.st_size);
  if (!filled) return filled.error();
  return std::span<const std::uint8_t>(buffer.data(), *filled);
}

// Reads a file whose size was not stated into `buffer` until it ends, growing the buffer, or
// until `limit` bytes have come. The number of bytes read.
Expected<std::size_t> readToEnd(int fd, std::vector<std::uint8_t>& buffer, std::size_t limit) {
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) buffer.resize(std::min(limit, std::max<std::size_t>(buffer.size() * 2, 4096)));
    const std::size_t room = std::min(buffer.size(), limit);
    const Expected<std::size_t> read = readInto(fd, std::span(buffer).subspan(filled, room - filled), 0);
    if (!read) return read.error();
    filled += *read;
    // Short of the room, the file has ended.
    if (filled < room || filled == limit) return filled;
  }
}

// The whole regular file into `buffer`, looked up as openRegularFile does.
Expected<std::span<const std::uint8_t>> readWholeOf(int folder, const char* path, std::size_t maxBytes,
                                                    std::vector<std::uint8_t>& buffer) {
  struct stat info {};
  Expected<int> opened = openRegularFile(folder, path, info);
  if (!opened) return opened.error();
  const FileDescriptor file(*opened);
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) return SystemError{EFBIG};
  Expected<std::size_t> filled = std::size_t{0};
  if (info.st_size == 0) {
    // A size of 0 may be a file system's way of not saying (procfs, some FUSE mounts).
    filled = readToEnd(file.get(), buffer, maxBytes + 1);
  } else {
    // One byte more than the size seen: a file grown since is noticed where its first read
    // brings the growth. The buffer only grows: its bytes need no clearing, as only those read
    // are given out.
    const std::size_t wanted = static_cast<std::size_t>(info.st_size) + 1;
    if (buffer.size() < wanted) buffer.resize(wanted);
    filled = readInto(file.get(), std::span(buffer).first(wanted), info.st_size);
  }
  if (!filled) return filled.error();
  if (*filled > maxBytes) return SystemError{EFBIG};
  return std::span<const std::uint8_t>(buffer.data(), *filled);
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
  std::vector<std::uint8_t> bytes;
  const Expected<std::span<const std::uint8_t>> read = readWholeFile(path, maxBytes, bytes);
  if (!read) return read.error();
  bytes.resize(read->size());
  return bytes;
}

Expected<std::span<const std::uint8_t>> readWholeFile(const std::string& path, std::size_t maxBytes,
                                                      std::vector<std::uint8_t>& buffer) {
  return readWholeOf(AT_FDCWD, path.c_str(), maxBytes, buffer);
}

Expected<std::span<const std::uint8_t>> readWholeFile(const OpenFolder& folder, const std::string& name, std::size_t maxBytes,
                                                      std::vector<std::uint8_t>& buffer) {
  if (const int error = folder.errorOfEntry(name); error != 0) return SystemError{error};
  return readWholeOf(folder.descriptor(), name.c_str(), maxBytes, buffer);
}

Expected<std::span<const std::uint8_t>> readFileStart(const std::string& path, std::span<std::uint8_t> buffer) {
  return readStartOf(AT_FDCWD, path.c_str(), buffer);
}

Expected<std::span<const std::uint8_t>> readFileStart(const OpenFolder& folder, const std::string& name,
                                                      std::span<std::uint8_t> buffer) {
  if (const int error = folder.errorOfEntry(name); error != 0) return SystemError{error};
  return readStartOf(folder.descriptor(), name.c_str(), buffer);
}

Expected<std::vector<std::uint8_t>> readFileStart(const std::string& path, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  const Expected<std::span<const std::uint8_t>> read = readFileStart(path, std::span(bytes));
  if (!read) return read.error();
  bytes.resize(read->size());
  return bytes;
}

std::string reasonText(int errorCode) {
  switch (errorCode) {
  case EACCES:
  case EPERM: return "permission denied";
  case ENOTDIR: return "not a directory";
  case ENOENT: return "no such file or directory";
  case ELOOP: return "too many levels of symbolic links";
  case ENAMETOOLONG: return "path too long";
  case EIO: return "input/output error";
  default: break;
  }
  std::string text = std::strerror(errorCode);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

} // namespace orvane::FileSystem
