// orvane-bare-floor <root>…: only the system calls a scan cannot avoid, as the floor that
// orvane's scan is measured against. Walks each root without entering plugin bundles or
// following links, and for each bundle reads Contents/Info.plist whole, lists Contents/MacOS
// and reads the first 4096 bytes of the executable. Prints the number of bundles.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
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

class Floor {
public:
  std::size_t bundles() const { return bundles_; }

  void walk(std::string& path) {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      const std::size_t length = path.size();
      path += '/';
      path += entry->d_name;
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN) type = typeOf(path);
      if (type == DT_DIR) {
        if (isBundleName(entry->d_name)) inspect(path, entry->d_name);
        else walk(path);
      }
      path.resize(length);
    }
    ::closedir(folder);
  }

private:
  static unsigned char typeOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return DT_UNKNOWN;
    return S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
  }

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

  // The stem's file, else the sole file, else the first one: no Info.plist is parsed here.
  void inspect(const std::string& bundle, std::string_view bundleName) {
    ++bundles_;
    readWhole(bundle + "/Contents/Info.plist");
    const std::string macOS = bundle + "/Contents/MacOS";
    DIR* folder = ::opendir(macOS.c_str());
    if (folder == nullptr) return;
    const std::string_view stem = bundleName.substr(0, bundleName.rfind('.'));
    names_.clear();
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] != '.') names_.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    if (names_.empty()) return;
    const std::string* chosen = &names_.front();
    for (const std::string& name : names_) {
      if (name == stem) chosen = &name;
    }
    readHeader(macOS + "/" + *chosen);
  }

  std::size_t bundles_ = 0;
  std::array<char, 65536> buffer_{};
  std::vector<std::string> names_;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orvane-bare-floor <root>…\n");
    return 1;
  }
  Floor floor;
  for (int i = 1; i < argc; ++i) {
    std::string root = argv[i];
    floor.walk(root);
  }
  std::printf("%zu\n", floor.bundles());
  return 0;
}
