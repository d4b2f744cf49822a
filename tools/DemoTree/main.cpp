// orvane-demo-tree <folder>: writes a tree of made-up plugin bundles with every verdict, and
// prints the folders to scan, one per line.

#include "DemoCatalogue.h"

#include "BundleKit/BundleWriter.h"
#include "FileSystem/Path.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Only a folder holding this file is ever emptied, so a mistyped path cannot cost anyone data.
constexpr const char* markerName = ".orvane-demo-tree";

int failWith(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: orvane-demo-tree <folder>\n");
    return 1;
  }
  const std::string folder(orvane::FileSystem::withoutTrailingSlashes(argv[1]));
  try {
    orvane::BundleKit::prepareOwnedFolder(folder, markerName, "orvane-demo-tree");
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
