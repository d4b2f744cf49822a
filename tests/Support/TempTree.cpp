#include "Support/TempTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace orvane::testing {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "orvane-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  // Tests take permissions away; give them back so the tree can be removed.
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(root_.c_str(), 0755);
  // A second pass: folders that could not be entered before now can be.
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (!it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
  }
  fs::remove_all(root_, ignored);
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
  if (::symlink(target.c_str(), full.c_str()) != 0) throw std::system_error(errno, std::generic_category(), full);
  return full;
}

std::string TempTree::bundle(std::string_view relative, const std::string& name, const std::string& executable,
                             const std::vector<std::uint8_t>& header) const {
  BundleKit::BundleLayout layout;
  layout.bundlePath = path(relative);
  layout.info = BundleKit::InfoPlist().set("CFBundleExecutable", executable).set("CFBundleName", name);
  layout.executableName = executable;
  layout.executable = header;
  BundleKit::writeBundle(layout);
  return layout.bundlePath;
}

} // namespace orvane::testing
