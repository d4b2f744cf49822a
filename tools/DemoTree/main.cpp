// orvane-demo-tree <folder>: writes a tree of made-up plugin bundles with every verdict, and
// prints the folders to scan, one per line.

#include "DemoCatalogue.h"

#include "BundleKit/BundleWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Only a folder holding this file is ever emptied, so a mistyped path cannot cost anyone data.
constexpr const char* markerName = ".orvane-demo-tree";

int failWith(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return 1;
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Empties a folder that an earlier run wrote; refuses any other non-empty folder.
void prepare(const std::string& folder) {
  const fs::path path(folder);
  const fs::file_status status = fs::symlink_status(path);
  if (!fs::exists(status)) {
    orvane::BundleKit::makeDirectories(folder);
    return;
  }
  if (!fs::is_directory(status)) throw std::runtime_error(folder + " exists and is not a folder");
  if (fs::is_empty(path)) return;
  if (!fs::is_regular_file(fs::symlink_status(path / markerName))) {
    throw std::runtime_error(folder + " is not empty and was not written by orvane-demo-tree; leaving it alone");
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: orvane-demo-tree <folder>\n");
    return 1;
  }
  const std::string folder = withoutTrailingSlashes(argv[1]);
  try {
    prepare(folder);
    // The marker goes first, so that a run cut short can still be replaced by the next one.
    orvane::BundleKit::writeFile(folder + "/" + markerName,
                                 std::string_view("Written by orvane-demo-tree; replaced whenever it runs again.\n"));
    orvane::DemoTree::writeDemoTree(folder);
  } catch (const std::exception& failure) {
    return failWith(failure.what());
  }
  for (const std::string& root : orvane::DemoTree::demoRoots()) std::printf("%s/%s\n", folder.c_str(), root.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
