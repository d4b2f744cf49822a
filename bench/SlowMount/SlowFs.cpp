// orvane-slow-fs [--delay-us N] [--repliers N] [--cache-seconds S] [--stats-file F] [--foreground]
//                <source> <mount point>
//
// Shows the folder <source> read-only at <mount point> through FUSE, and answers every request
// the kernel sends (look up, attributes, open, read, list, close, …) only --delay-us after it
// arrived (1000 by default): a disk on a slow USB bus or a network share, where each
// file-system call costs about a millisecond. Any number of requests wait at once, and lookups
// in one folder run in parallel, so a workload costs its longest chain of waiting calls, as on
// a real remote file system. Names and attributes stay in the kernel's cache for
// --cache-seconds (3600): mount afresh for a cold cache. Needs root (it mounts with mount(2)).
// Without --foreground it returns once mounted. `umount <mount point>` ends it; --stats-file
// then gets the number of requests answered, one "<kind> <count>" line per kind, and
// "peak-in-flight <n>": the most requests that waited at one time.
//
// It speaks the FUSE protocol of <linux/fuse.h> itself: libfuse 3.14 never offers the kernel
// parallel lookups, and without them the kernel looks up one name per folder at a time.

#include "DelayLine.h"
#include "NodeTable.h"

#include <linux/fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Settings {
  long delayMicroseconds = 1000;
  unsigned repliers = 8;
  long cacheSeconds = 3600;
  bool isForeground = false;
  std::string statsFile;
  std::string source;
  std::string mountPoint;
};

enum Kind { lookUpKind, attributesKind, readLinkKind, openFolderKind, listFolderKind, closeFolderKind, openFileKind,
            readFileKind, closeFileKind, statusKind, kindCount };
constexpr const char* kindNames[kindCount] = {"lookup", "getattr", "readlink", "opendir", "readdir",
                                              "releasedir", "open", "read", "release", "statfs"};

// A folder's entries, read whole when it is opened and handed out from there by index.
struct Listing {
  struct Entry {
    std::string name;
    ino_t inode;
    unsigned char type;
  };
  std::vector<Entry> entries;
};

// One request as read from the device: the header and the bytes after it.
struct Request {
  fuse_in_header header{};
  std::vector<char> body;

  template <typename T> T argument() const {
    T value{};
    std::memcpy(&value, body.data(), std::min(sizeof value, body.size()));
    return value;
  }

  std::string name() const { return std::string(body.data(), strnlen(body.data(), body.size())); }
};

class SlowFileSystem {
public:
  SlowFileSystem(Settings settings, int device, int source, const struct stat& root)
      : settings_(std::move(settings)), device_(device), source_(source), nodes_(root) {}

  /// Answers requests until the file system is unmounted.
  void serve() {
    delayLine_ = std::make_unique<DelayLine>(std::chrono::microseconds(settings_.delayMicroseconds), settings_.repliers);
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 64 * 1024);
    for (;;) {
      const ssize_t length = ::read(device_, buffer.data(), buffer.size());
      if (length < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
      if (length < static_cast<ssize_t>(sizeof(fuse_in_header))) break; // ENODEV: unmounted
      Request request;
      std::memcpy(&request.header, buffer.data(), sizeof request.header);
      request.body.assign(buffer.data() + sizeof request.header, buffer.data() + length);
      request.body.push_back('\0');
      if (!dispatch(std::move(request))) break;
    }
    peakInFlight_ = delayLine_->peakInFlight();
    delayLine_.reset();
  }

  void writeStats() const {
    std::FILE* stats = std::fopen(settings_.statsFile.c_str(), "w");
    if (stats == nullptr) return;
    for (int kind = 0; kind < kindCount; ++kind) {
      std::fprintf(stats, "%s %llu\n", kindNames[kind], static_cast<unsigned long long>(answered_[kind].load()));
    }
    std::fprintf(stats, "peak-in-flight %zu\n", peakInFlight_);
    std::fclose(stats);
  }

private:
  // False when the kernel ends the session.
  bool dispatch(Request request) {
    switch (request.header.opcode) {
    case FUSE_INIT: start(request); return true;
    case FUSE_DESTROY: reply(request.header.unique, 0, nullptr, 0); return false;
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT: return true; // no answer expected
    case FUSE_LOOKUP: later(lookUpKind, std::move(request), &SlowFileSystem::lookUp); return true;
    case FUSE_GETATTR: later(attributesKind, std::move(request), &SlowFileSystem::attributes); return true;
    case FUSE_READLINK: later(readLinkKind, std::move(request), &SlowFileSystem::readLink); return true;
    case FUSE_OPENDIR: later(openFolderKind, std::move(request), &SlowFileSystem::openFolder); return true;
    case FUSE_READDIR: later(listFolderKind, std::move(request), &SlowFileSystem::listFolder); return true;
    case FUSE_RELEASEDIR: later(closeFolderKind, std::move(request), &SlowFileSystem::closeFolder); return true;
    case FUSE_OPEN: later(openFileKind, std::move(request), &SlowFileSystem::openFile); return true;
    case FUSE_READ: later(readFileKind, std::move(request), &SlowFileSystem::readFile); return true;
    case FUSE_RELEASE: later(closeFileKind, std::move(request), &SlowFileSystem::closeFile); return true;
    case FUSE_STATFS: later(statusKind, std::move(request), &SlowFileSystem::status); return true;
    default:
      // Flush, access, extended attributes and the like: the kernel asks once and stops.
      // Anything that writes never gets here on a read-only mount.
      reply(request.header.unique, -ENOSYS, nullptr, 0);
      return true;
    }
  }

  using Handler = void (SlowFileSystem::*)(const Request&);

  void later(Kind kind, Request request, Handler handler) {
    answered_[kind].fetch_add(1, std::memory_order_relaxed);
    delayLine_->add([this, handler, request = std::move(request)] { (this->*handler)(request); });
  }

  void reply(std::uint64_t unique, int error, const void* data, std::size_t size) {
    fuse_out_header header{};
    header.len = static_cast<std::uint32_t>(sizeof header + (error == 0 ? size : 0));
    header.error = error;
    header.unique = unique;
    iovec parts[2] = {{&header, sizeof header}, {const_cast<void*>(data), error == 0 ? size : 0}};
    // A request the kernel gave up on (interrupted) cannot be answered; that is no failure.
    [[maybe_unused]] const ssize_t written = ::writev(device_, parts, parts[1].iov_len > 0 ? 2 : 1);
  }

  template <typename T> void reply(const Request& request, const T& value) {
    reply(request.header.unique, 0, &value, sizeof value);
  }

  void fail(const Request& request, int error) { reply(request.header.unique, -error, nullptr, 0); }

  void start(const Request& request) {
    const auto offered = request.argument<fuse_init_in>();
    fuse_init_out answer{};
    answer.major = FUSE_KERNEL_VERSION;
    answer.minor = std::min<std::uint32_t>(offered.minor, FUSE_KERNEL_MINOR_VERSION);
    answer.max_readahead = std::min<std::uint32_t>(offered.max_readahead, 128 * 1024);
    answer.flags = offered.flags & (FUSE_ASYNC_READ | FUSE_PARALLEL_DIROPS);
    // Reads ahead and closes are background requests, of which the kernel keeps 12 in flight
    // unless told otherwise: far fewer than a network file system's slots.
    answer.max_background = 4096;
    answer.congestion_threshold = 4096;
    answer.max_write = 4096;
    answer.time_gran = 1;
    reply(request, answer);
  }

  fuse_attr attributesOf(const struct stat& info) const {
    fuse_attr attr{};
    attr.ino = info.st_ino;
    attr.size = static_cast<std::uint64_t>(info.st_size);
    attr.blocks = static_cast<std::uint64_t>(info.st_blocks);
    attr.atime = static_cast<std::uint64_t>(info.st_atim.tv_sec);
    attr.mtime = static_cast<std::uint64_t>(info.st_mtim.tv_sec);
    attr.ctime = static_cast<std::uint64_t>(info.st_ctim.tv_sec);
    attr.atimensec = static_cast<std::uint32_t>(info.st_atim.tv_nsec);
    attr.mtimensec = static_cast<std::uint32_t>(info.st_mtim.tv_nsec);
    attr.ctimensec = static_cast<std::uint32_t>(info.st_ctim.tv_nsec);
    attr.mode = info.st_mode;
    attr.nlink = static_cast<std::uint32_t>(info.st_nlink);
    attr.uid = info.st_uid;
    attr.gid = info.st_gid;
    attr.rdev = static_cast<std::uint32_t>(info.st_rdev);
    attr.blksize = static_cast<std::uint32_t>(info.st_blksize);
    return attr;
  }

  static std::string joined(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder + "/" + name;
  }

  void lookUp(const Request& request) {
    const std::string folder = nodes_.path(request.header.nodeid);
    if (folder.empty()) return fail(request, ENOENT);
    const std::string path = joined(folder, request.name());
    fuse_entry_out entry{};
    entry.entry_valid = static_cast<std::uint64_t>(settings_.cacheSeconds);
    entry.attr_valid = entry.entry_valid;
    struct stat info {};
    if (::fstatat(source_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      // Node 0 is a negative entry: the kernel remembers that the name is missing.
      if (errno == ENOENT) return reply(request, entry);
      return fail(request, errno);
    }
    entry.nodeid = nodes_.nodeFor(info, path);
    entry.attr = attributesOf(info);
    reply(request, entry);
  }

  void attributes(const Request& request) {
    struct stat info {};
    if (::fstatat(source_, nodes_.path(request.header.nodeid).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return fail(request, errno);
    }
    fuse_attr_out answer{};
    answer.attr_valid = static_cast<std::uint64_t>(settings_.cacheSeconds);
    answer.attr = attributesOf(info);
    reply(request, answer);
  }

  void readLink(const Request& request) {
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(source_, nodes_.path(request.header.nodeid).c_str(), target, sizeof target);
    if (length < 0) return fail(request, errno);
    reply(request.header.unique, 0, target, static_cast<std::size_t>(length));
  }

  void openFolder(const Request& request) {
    const int fd = ::openat(source_, nodes_.path(request.header.nodeid).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(request, errno);
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
      const int error = errno;
      ::close(fd);
      return fail(request, error);
    }
    auto listing = std::make_unique<Listing>();
    while (const dirent* entry = ::readdir(folder)) {
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      listing->entries.push_back({entry->d_name, entry->d_ino, entry->d_type});
    }
    ::closedir(folder);
    fuse_open_out answer{};
    answer.fh = reinterpret_cast<std::uint64_t>(listing.release());
    reply(request, answer);
  }

  void listFolder(const Request& request) {
    const auto asked = request.argument<fuse_read_in>();
    const auto* listing = reinterpret_cast<const Listing*>(asked.fh);
    std::vector<char> buffer(asked.size);
    std::size_t filled = 0;
    for (auto index = static_cast<std::size_t>(asked.offset); index < listing->entries.size(); ++index) {
      const Listing::Entry& entry = listing->entries[index];
      fuse_dirent record{};
      record.ino = entry.inode;
      record.off = index + 1;
      record.namelen = static_cast<std::uint32_t>(entry.name.size());
      record.type = entry.type;
      const std::size_t size = FUSE_DIRENT_SIZE(&record);
      if (size > buffer.size() - filled) break;
      std::memcpy(buffer.data() + filled, &record, FUSE_NAME_OFFSET);
      std::memcpy(buffer.data() + filled + FUSE_NAME_OFFSET, entry.name.data(), entry.name.size());
      std::memset(buffer.data() + filled + FUSE_NAME_OFFSET + entry.name.size(), 0,
                  size - FUSE_NAME_OFFSET - entry.name.size());
      filled += size;
    }
    reply(request.header.unique, 0, buffer.data(), filled);
  }

  void closeFolder(const Request& request) {
    delete reinterpret_cast<Listing*>(request.argument<fuse_release_in>().fh);
    reply(request.header.unique, 0, nullptr, 0);
  }

  void openFile(const Request& request) {
    if ((request.argument<fuse_open_in>().flags & O_ACCMODE) != O_RDONLY) return fail(request, EROFS);
    const int fd =
        ::openat(source_, nodes_.path(request.header.nodeid).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return fail(request, errno);
    fuse_open_out answer{};
    answer.fh = static_cast<std::uint64_t>(fd);
    reply(request, answer);
  }

  void readFile(const Request& request) {
    const auto asked = request.argument<fuse_read_in>();
    std::vector<char> buffer(asked.size);
    const ssize_t filled = ::pread(static_cast<int>(asked.fh), buffer.data(), buffer.size(), static_cast<off_t>(asked.offset));
    if (filled < 0) return fail(request, errno);
    reply(request.header.unique, 0, buffer.data(), static_cast<std::size_t>(filled));
  }

  void closeFile(const Request& request) {
    ::close(static_cast<int>(request.argument<fuse_release_in>().fh));
    reply(request.header.unique, 0, nullptr, 0);
  }

  void status(const Request& request) {
    struct statvfs info {};
    if (::fstatvfs(source_, &info) != 0) return fail(request, errno);
    fuse_statfs_out answer{};
    answer.st.blocks = info.f_blocks;
    answer.st.bfree = info.f_bfree;
    answer.st.bavail = info.f_bavail;
    answer.st.files = info.f_files;
    answer.st.ffree = info.f_ffree;
    answer.st.bsize = static_cast<std::uint32_t>(info.f_bsize);
    answer.st.namelen = static_cast<std::uint32_t>(info.f_namemax);
    answer.st.frsize = static_cast<std::uint32_t>(info.f_frsize);
    reply(request, answer);
  }

  const Settings settings_;
  const int device_;
  const int source_;
  NodeTable nodes_;
  std::atomic<std::uint64_t> answered_[kindCount] = {};
  std::unique_ptr<DelayLine> delayLine_;
  std::size_t peakInFlight_ = 0;
};

bool parseNumber(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool parse(int argc, char** argv, Settings& settings) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    long number = 0;
    const bool hasNumber = i + 1 < argc && parseNumber(argv[i + 1], number);
    if (argument == "--foreground") {
      settings.isForeground = true;
    } else if (argument == "--delay-us" && hasNumber && number <= 10'000'000) {
      settings.delayMicroseconds = number;
      ++i;
    } else if (argument == "--repliers" && hasNumber && number > 0 && number <= 1024) {
      settings.repliers = static_cast<unsigned>(number);
      ++i;
    } else if (argument == "--cache-seconds" && hasNumber) {
      settings.cacheSeconds = number;
      ++i;
    } else if (argument == "--stats-file" && i + 1 < argc) {
      settings.statsFile = argv[++i];
    } else if (argument.starts_with("--")) {
      return false;
    } else {
      positional.emplace_back(argument);
    }
  }
  if (positional.size() != 2) return false;
  settings.source = positional[0];
  settings.mountPoint = positional[1];
  return true;
}

int failWith(const std::string& what) {
  std::fprintf(stderr, "error: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parse(argc, argv, settings)) {
    std::fprintf(stderr, "usage: orvane-slow-fs [--delay-us N] [--repliers N] [--cache-seconds S] [--stats-file F] "
                         "[--foreground] <source> <mount point>\n");
    return 1;
  }
  if (::geteuid() != 0) {
    std::fprintf(stderr, "error: orvane-slow-fs mounts with mount(2) and must run as root\n");
    return 1;
  }
  const int source = ::open(settings.source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat root {};
  if (source < 0 || ::fstat(source, &root) != 0) return failWith("cannot open " + settings.source);
  // Opened now: the background process leaves the working folder.
  if (!settings.statsFile.empty()) {
    const int stats = ::open(settings.statsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (stats < 0) return failWith("cannot write " + settings.statsFile);
    ::close(stats);
    if (char* absolute = ::realpath(settings.statsFile.c_str(), nullptr)) {
      settings.statsFile = absolute;
      std::free(absolute);
    }
  }
  const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (device < 0) return failWith("cannot open /dev/fuse");
  const std::string options = "fd=" + std::to_string(device) + ",rootmode=40000,user_id=0,group_id=0," +
                              "default_permissions,allow_other";
  if (::mount("orvane-slow-fs", settings.mountPoint.c_str(), "fuse.orvane-slow-fs", MS_RDONLY | MS_NOSUID | MS_NODEV,
              options.c_str()) != 0) {
    return failWith("cannot mount on " + settings.mountPoint);
  }
  if (!settings.isForeground) {
    // The mount is in place: the caller may go on at once, its first call waits for the
    // answer to the kernel's first request.
    const pid_t child = ::fork();
    if (child < 0) return failWith("cannot fork");
    if (child > 0) return 0;
    ::setsid();
    if (::chdir("/") != 0) return 1;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
  }
  // Sleeps end on time to the microsecond; the delay line's threads inherit this.
  ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  SlowFileSystem fileSystem(settings, device, source, root);
  fileSystem.serve();
  if (!settings.statsFile.empty()) fileSystem.writeStats();
  return 0;
}
