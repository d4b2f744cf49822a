#pragma once

#include "CLI/ScanOptions.h"
#include "Records/ScanRoot.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace orvane::CLI {

/// A folder that could not be listed while the roots were worked out: the "Users" folder of a
/// volume, without which its users' plugin folders are unknown.
struct UnlistedFolder {
  std::string path;
  int errorCode = 0;
  std::size_t beforeRoot = 0; ///< the number of roots planned before it: where it is reported

  bool operator==(const UnlistedFolder&) const = default;
};

/// What a command line reads.
struct ScanPlan {
  std::vector<ScanRoot> roots;
  std::vector<UnlistedFolder> unlisted;
};

/// The roots of the sources, in the order given: a folder is one root; a volume gives each of
/// its standard plugin folders that is there or may be there (one the process cannot reach is
/// read and reported like any folder that cannot be read), and none for those that are absent.
/// Without sources, the standard folders of this computer below `home`. Fails with "<path> does
/// not exist" for the first folder or volume that is not there, and with "<path> is not a
/// folder" for a volume that is a file.
std::variant<ScanPlan, UsageError> planScan(const std::vector<ScanSource>& sources, const std::string& home);

} // namespace orvane::CLI
