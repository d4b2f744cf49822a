// orvane-bare-floor [--threads N] [--parallel-walk] <root>…: only the system calls a scan
// cannot avoid, as the floor that orvane's scan is measured against. Walks each root without
// entering plugin bundles or following links, and for each bundle reads Contents/Info.plist
// whole, lists Contents/MacOS and reads the first 4096 bytes of the executable. Prints the
// number of bundles. With N > 1 the walk lists the bundles first and N threads then read them,
// as a scan that inspects in parallel does. With --parallel-walk the N threads also share the
// listing of the folders, so that N calls are in flight from the start: the floor on a slow
// mount, where each call waits on the disk or the network.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t headerBytes = 4096;

bool isBundleName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  for (const std::string_view candidate : {"vst", "vst3", "component", "clap", "aaxplugin"}) {
    if (extension.size() == candidate.size() && ::strncasecmp(extension.data(), candidate.data(), candidate.size()) == 0) {
      return true;
    }
  }
  return false;
}

struct Entry {
  std::string name;
  unsigned char type;
};

// A folder's entries straight from getdents64, as orvane lists folders: opendir would add an
// allocation per folder that is no system call.
bool listFolder(const std::string& path, std::vector<Entry>& entries) {
  entries.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(8) thread_local char buffer[32 * 1024];
  for (;;) {
    const ssize_t filled = ::getdents64(fd, buffer, sizeof buffer);
    if (filled <= 0) break;
    for (ssize_t at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        entries.push_back({entry->d_name, entry->d_type});
      }
      at += entry->d_reclen;
    }
  }
  ::close(fd);
  return true;
}

unsigned char typeOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return DT_UNKNOWN;
  return S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
}

// One bundle's reads, with buffers kept across bundles.
class BundleReader {
public:
  // The stem's file, else the sole file, else the first one: no Info.plist is parsed here.
  void read(const std::string& bundle, std::string_view bundleName) {
    readWhole(bundle + "/Contents/Info.plist");
    const std::string macOS = bundle + "/Contents/MacOS";
    if (!listFolder(macOS, entries_)) return;
    const std::string_view stem = bundleName.substr(0, bundleName.rfind('.'));
    names_.clear();
    for (const Entry& entry : entries_) {
      if (entry.name[0] != '.') names_.push_back(entry.name);
    }
    if (names_.empty()) return;
    const std::string* chosen = &names_.front();
    for (const std::string& name : names_) {
      if (name == stem) chosen = &name;
    }
    readHeader(macOS + "/" + *chosen);
  }

private:
  void readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    while (::read(fd, buffer_.data(), buffer_.size()) > 0) {
    }
    ::close(fd);
  }

  void readHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::read(fd, buffer_.data(), headerBytes);
    ::close(fd);
  }

  std::array<char, 65536> buffer_{};
  std::vector<std::string> names_;
  std::vector<Entry> entries_;
};

struct Bundle {
  std::string path;
  std::size_t nameStart = 0; ///< where the bundle's own name begins in `path`
};

// Reads each bundle as it is found, or, when `found` is given, only lists it there.
class Walker {
public:
  explicit Walker(std::vector<Bundle>* found) : found_(found) {}

  std::size_t bundles() const { return bundles_; }

  void walk(std::string& path) {
    std::vector<Entry> entries;
    if (!listFolder(path, entries)) return;
    for (const Entry& entry : entries) {
      if (entry.name[0] == '.') continue;
      const std::size_t length = path.size();
      path += '/';
      path += entry.name;
      unsigned char type = entry.type;
      if (type == DT_UNKNOWN) type = typeOf(path);
      if (type == DT_DIR && !isBundleName(entry.name)) walk(path);
      else if (type == DT_DIR) take(path, length + 1);
      path.resize(length);
    }
  }

private:
  void take(const std::string& bundle, std::size_t nameStart) {
    ++bundles_;
    if (found_ != nullptr) found_->push_back({bundle, nameStart});
    else reader_.read(bundle, std::string_view(bundle).substr(nameStart));
  }

  std::vector<Bundle>* found_;
  std::size_t bundles_ = 0;
  BundleReader reader_;
};

void readInParallel(const std::vector<Bundle>& bundles, unsigned threadCount) {
  std::atomic<std::size_t> next{0};
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < threadCount; ++i) {
    threads.emplace_back([&bundles, &next] {
      BundleReader reader;
      for (std::size_t index = next++; index < bundles.size(); index = next++) {
        const Bundle& bundle = bundles[index];
        reader.read(bundle.path, std::string_view(bundle.path).substr(bundle.nameStart));
      }
    });
  }
}

// Folders to list and bundles to read, taken by N threads from one queue. A listing adds its
// folders and bundles to the queue; the walk ends when the queue is empty and no thread holds
// a task.
class ParallelWalk {
public:
  std::size_t run(const std::vector<std::string>& roots, unsigned threadCount) {
    for (const std::string& root : roots) tasks_.push_back({root, 0, false});
    {
      std::vector<std::jthread> threads;
      for (unsigned i = 0; i < threadCount; ++i) threads.emplace_back([this] { work(); });
    }
    return bundles_.load();
  }

private:
  struct Task {
    std::string path;
    std::size_t nameStart;
    bool isBundle;
  };

  void work() {
    BundleReader reader;
    std::vector<Entry> entries;
    std::vector<Task> found;
    std::unique_lock guard(lock_);
    for (;;) {
      wake_.wait(guard, [this] { return !tasks_.empty() || busy_ == 0; });
      if (tasks_.empty()) return;
      Task task = std::move(tasks_.front());
      tasks_.pop_front();
      ++busy_;
      guard.unlock();
      found.clear();
      if (task.isBundle) {
        reader.read(task.path, std::string_view(task.path).substr(task.nameStart));
      } else if (listFolder(task.path, entries)) {
        for (const Entry& entry : entries) {
          if (entry.name[0] == '.') continue;
          std::string path = task.path + "/" + entry.name;
          unsigned char type = entry.type;
          if (type == DT_UNKNOWN) type = typeOf(path);
          if (type != DT_DIR) continue;
          const bool isBundle = isBundleName(entry.name);
          if (isBundle) ++bundles_;
          found.push_back({std::move(path), task.path.size() + 1, isBundle});
        }
      }
      guard.lock();
      for (Task& next : found) tasks_.push_back(std::move(next));
      --busy_;
      if (!found.empty() || (busy_ == 0 && tasks_.empty())) wake_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  unsigned busy_ = 0;
  std::atomic<std::size_t> bundles_{0};
};

} // namespace

int main(int argc, char** argv) {
  unsigned threadCount = 1;
  bool isParallelWalk = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string_view argument = argv[first];
    if (argument == "--parallel-walk") {
      isParallelWalk = true;
    } else if (argument == "--threads" && first + 1 < argc) {
      const std::string_view text = argv[++first];
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threadCount);
      if (error != std::errc() || end != text.data() + text.size()) threadCount = 0;
    } else {
      break;
    }
  }
  if (first >= argc || threadCount == 0) {
    std::fprintf(stderr, "usage: orvane-bare-floor [--threads N] [--parallel-walk] <root>…\n");
    return 1;
  }
  if (isParallelWalk) {
    std::printf("%zu\n", ParallelWalk().run(std::vector<std::string>(argv + first, argv + argc), threadCount));
    return 0;
  }
  std::vector<Bundle> found;
  Walker walker(threadCount > 1 ? &found : nullptr);
  for (int i = first; i < argc; ++i) {
    std::string root = argv[i];
    walker.walk(root);
  }
  if (threadCount > 1) readInParallel(found, threadCount);
  std::printf("%zu\n", walker.bundles());
  return 0;
}
