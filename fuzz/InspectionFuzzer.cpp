// Bundle inspection with a fuzzed Info.plist and executable, written into one temporary
// bundle per process (in /dev/shm when there is one, so the writes stay in memory).
#include "FuzzInput.h"
#include "Scanner/Inspection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string temporaryFolder() {
  if (const char* chosen = std::getenv("ORVANE_FUZZ_TMP")) return chosen;
  struct stat info {};
  if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode)) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr ? tmp : "/tmp";
}

struct Bundle {
  std::string root;
  std::string path;
  std::string plist;
  std::string executable;

  Bundle() {
    std::string pattern = temporaryFolder() + "/orvane-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    path = root + "/Fuzz.component";
    plist = path + "/Contents/Info.plist";
    executable = path + "/Contents/MacOS/Fuzz";
    for (const std::string& folder : {path, path + "/Contents", path + "/Contents/MacOS"}) {
      if (::mkdir(folder.c_str(), 0755) != 0) std::abort();
    }
  }

  ~Bundle() {
    std::remove(plist.c_str());
    std::remove(executable.c_str());
    for (const std::string& folder : {path + "/Contents/MacOS", path + "/Contents", path, root}) {
      ::rmdir(folder.c_str());
    }
  }
};

// An empty part leaves the file missing: inspection must cope with either.
void write(const std::string& file, std::span<const std::uint8_t> bytes) {
  std::remove(file.c_str());
  if (bytes.empty()) return;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) std::abort();
    done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  static Bundle bundle;
  const FuzzInput::Parts parts = FuzzInput::split({data, size});
  write(bundle.plist, parts.plist);
  write(bundle.executable, parts.executable);

  const Plugin plugin = scanner::inspect(bundle.path, PluginFormat::au);
  // Every record names its bundle, and an unreadable one says why.
  if (plugin.path != bundle.path || plugin.bundleName != "Fuzz.component") std::abort();
  if (plugin.verdict == Verdict::unreadable && !plugin.problem) std::abort();
  return 0;
}
