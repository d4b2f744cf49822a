#include "CLI/ScanOptions.h"

#include "FileSystem/HomeDirectory.h"

namespace orvane::CLI {

std::variant<ScanOptions, UsageError> parseScanOptions(const std::vector<std::string>& arguments,
                                                       const std::string& home) {
  ScanOptions options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--json") {
      options.isJson = true;
    } else if (argument == "--all") {
      options.listsAll = true;
    } else if (argument.starts_with("--")) {
      return UsageError{"Unknown option " + argument};
    } else {
      options.folders.push_back(FileSystem::expandingTilde(argument, home));
    }
  }
  return options;
}

} // namespace orvane::CLI
