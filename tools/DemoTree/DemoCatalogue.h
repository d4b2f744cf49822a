#pragma once

#include "BundleKit/BundleWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fixed set of made-up plugins that the demo tree holds.
namespace orvane::DemoTree {

/// What lies in a demo bundle's Contents/MacOS.
enum class Binary {
  universalFat,     ///< 32-bit fat header: x86_64 + arm64
  universalFat64,   ///< 64-bit fat header: x86_64 + arm64
  universalArm64e,  ///< 32-bit fat header: x86_64 + arm64e
  nativeArm64,      ///< thin arm64
  nativeArm64e,     ///< thin arm64e
  intel,            ///< thin x86_64
  legacyI386,       ///< thin i386, 32-bit header
  legacyPowerPC,    ///< thin ppc, big-endian 32-bit header
  legacyFat,        ///< fat header: i386 + ppc, as shipped before 2006
  script,           ///< a shell script instead of a binary
  emptyFile,        ///< a file of zero bytes
  missing,          ///< an empty Contents/MacOS
  twoUndeclared,    ///< two files, neither declared nor named like the bundle
};

/// One bundle of the demo tree.
struct DemoBundle {
  std::string root;         ///< the root folder, relative to the demo folder
  std::string relativePath; ///< the bundle, relative to its root
  std::optional<BundleKit::InfoPlist> info; ///< absent: no Info.plist at all
  BundleKit::PlistForm form = BundleKit::PlistForm::xml;
  std::optional<std::string> brokenPlist;   ///< written instead of `info` when present
  Binary binary = Binary::universalFat;
  std::string executableName;               ///< the file in Contents/MacOS
  std::uint64_t executableSize = 0;         ///< apparent size; the file is sparse
};

/// The demo roots, relative to the demo folder, in the order to scan them.
std::vector<std::string> demoRoots();

/// Every bundle of the demo tree, in writing order.
std::vector<DemoBundle> demoCatalogue();

/// Writes the bundles of `demoCatalogue()` and the loose files of the roots below `folder`,
/// which must exist. Throws std::system_error when a file cannot be written.
void writeDemoTree(const std::string& folder);

} // namespace orvane::DemoTree
