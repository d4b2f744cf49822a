#pragma once

#include <unistd.h>

namespace orvane::FileSystem {

/// Owns an open file descriptor and closes it quietly: a failure to close a file or folder
/// that was only read changes nothing.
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

} // namespace orvane::FileSystem
