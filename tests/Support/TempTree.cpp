/*
 * Builds throwaway folder trees for tests and deletes them again. The constructor makes a uniquely
 * named root, the creating methods resolve their relative argument against it and return full
 * paths, and BundleKit does most of the writing. The destructor opens the root and empties it
 * depth first through removeEntries. Failures while creating throw, whereas failures while
 * removing are passed over, so that the destructor clears as much as it can.
 */
#include "Support/TempTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace orvane::testing {

namespace fs = std::filesystem;

namespace {

// Removes everything in the open folder, through descriptors alone, so that no path length
// limits how deep a test tree may go. Tests take permissions away; they are given back first.
void removeEntries(int folder) {
  // closedir also closes the descriptor given to fdopendir. The duplicate is spent that way, while
  // folder stays open for the calls below and for the caller to close.
  const int listed = ::dup(folder);
  DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (listing == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  // The names are gathered first so that deleting does not disturb a listing in progress. Closing
  // the listing before the recursion also keeps just one descriptor open per level.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  for (const std::string& name : names) {
    struct stat info {};
    // Links are not followed: a link to a folder counts as a link and is unlinked, and its target
    // is left untouched.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      ::fchmodat(folder, name.c_str(), 0700, 0);
      const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner >= 0) {
        removeEntries(inner);
        ::close(inner);
      }
      ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(folder, name.c_str(), 0);
    }
  }
}

} // namespace

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "orvane-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  ::chmod(root_.c_str(), 0700);
  const int root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (root >= 0) {
    removeEntries(root);
    ::close(root);
  }
  ::rmdir(root_.c_str());
}

std::string TempTree::path(std::string_view relative) const { return root_ + "/" + std::string(relative); }

std::string TempTree::folder(std::string_view relative) const {
  const std::string full = path(relative);
  BundleKit::makeDirectories(full);
  return full;
}

std::string TempTree::file(std::string_view relative, std::string_view content, unsigned mode) const {
  const std::string full = path(relative);
  BundleKit::makeDirectories(fs::path(full).parent_path().string());
  BundleKit::writeFile(full, content, mode);
  return full;
}

std::string TempTree::symlink(std::string_view relative, const std::string& target) const {
  const std::string full = path(relative);
  BundleKit::makeDirectories(fs::path(full).parent_path().string());
  // The target is stored as given and need not exist, so dangling and relative links can be made.
  if (::symlink(target.c_str(), full.c_str()) != 0) throw std::system_error(errno, std::generic_category(), full);
  return full;
}

std::string TempTree::folderChain(std::string_view relative, const std::vector<std::string>& names) const {
  std::string full = folder(relative);
  int at = ::open(full.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Each call sees a single component relative to the folder opened last, so the length of the
  // whole path never matters. full is only text for the result and for errors: with "a" and {"b",
  // "c"} it ends as root/a/b/c. An existing folder is accepted.
  for (const std::string& component : names) {
    if (at < 0) break;
    if (::mkdirat(at, component.c_str(), 0755) != 0 && errno != EEXIST) {
      throw std::system_error(errno, std::generic_category(), full);
    }
    const int next = ::openat(at, component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = next;
    full += "/" + component;
  }
  // Reached with -1 when the first open or a later openat failed; the loop stops there and leaves
  // the throw to this line.
  if (at < 0) throw std::system_error(errno, std::generic_category(), full);
  ::close(at);
  return full;
}

std::string TempTree::bundle(std::string_view relative, const std::string& name, const std::string& executable,
                             const std::vector<std::uint8_t>& header) const {
  BundleKit::BundleLayout layout;
  layout.bundlePath = path(relative);
  // The same string names the executable in the plist and on disk, so the two agree.
  layout.info = BundleKit::InfoPlist().set("CFBundleExecutable", executable).set("CFBundleName", name);
  layout.executableName = executable;
  layout.executable = header;
  BundleKit::writeBundle(layout);
  return layout.bundlePath;
}

} // namespace orvane::testing
