// orvane-bench-tree <folder> <bundle count> [seed]: writes a large, seeded plugin tree for
// measuring a scan.

#include "BenchTree.h"

#include "BundleKit/BundleWriter.h"
#include "FileSystem/Path.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Only a folder holding this file is ever emptied. Its last line says whether the tree is
// complete, so a script can tell a finished tree from one cut short.
constexpr const char* markerName = ".orvane-bench-tree";
constexpr std::uint64_t defaultSeed = 20260101;

template <typename Number> bool parse(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  std::uint64_t seed = defaultSeed;
  if (argc < 3 || argc > 4 || argv[1][0] == '\0' || !parse(argv[2], count) || count == 0 ||
      (argc == 4 && !parse(argv[3], seed))) {
    std::fprintf(stderr, "usage: orvane-bench-tree <folder> <bundle count> [seed]\n");
    return 1;
  }
  const std::string folder(orvane::FileSystem::withoutTrailingSlashes(argv[1]));
  const std::string marker = folder + "/" + markerName;
  try {
    orvane::BundleKit::prepareOwnedFolder(folder, markerName, "orvane-bench-tree");
    orvane::BundleKit::writeFile(marker, std::string_view("incomplete\n"));
    const orvane::BenchTree::TreeCounts counts = orvane::BenchTree::writeTree(folder, count, seed);
    orvane::BundleKit::writeFile(marker, "seed " + std::to_string(seed) + "\nbundles " + std::to_string(counts.bundles) + "\n");
    std::printf("%s: %zu bundles, %zu plugins, %zu vendors, %zu binary Info.plists\n", folder.c_str(), counts.bundles,
                counts.families, counts.vendors, counts.binaryPlists);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "error: %s\n", failure.what());
    return 1;
  }
  return 0;
}
