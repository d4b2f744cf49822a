/*
 * Turns the command line's words into ScanOptions, or into the first UsageError met. One pass from
 * left to right takes each word as a folder, the end mark or an option, and an option with a value
 * may consume the word after it. Folders and volumes go into one list, so their relative order
 * survives for the planning step.
 */
#include "CLI/ScanOptions.h"

#include "FileSystem/HomeDirectory.h"

#include <string_view>

namespace orvane::CLI {

namespace {

constexpr std::string_view endOfOptions = "--";

// "--name=value" as the name and the value; "--name" alone as the name without a value.
std::pair<std::string_view, std::optional<std::string>> splitAtEquals(std::string_view argument) {
  // Splits at the first "=", so "--volume=/a=b" keeps "/a=b" whole. "--volume=" yields an empty
  // value, which differs from none.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), std::string(argument.substr(equals + 1))};
}

std::variant<FailOn, UsageError> failOnValue(const std::optional<std::string>& value) {
  // An empty optional compares unequal to any string, so these tests may come before the check for
  // a missing value.
  if (value == "lost") return FailOn::lost;
  if (value == "affected") return FailOn::affected;
  if (!value || value->empty()) return UsageError{"--fail-on needs lost or affected"};
  return UsageError{"--fail-on needs lost or affected, not " + *value};
}

} // namespace

std::variant<ScanOptions, UsageError> parseScanOptions(const std::vector<std::string>& arguments,
                                                       const std::string& home) {
  ScanOptions options;
  bool isPastOptions = false;
  const auto addFolder = [&](const std::string& path) {
    options.sources.push_back({.kind = ScanSource::Kind::folder, .path = FileSystem::expandingTilde(path, home)});
  };
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "-x" is a folder here, and so is "--json" once "--" has been seen. Whether the folder exists
    // is not checked at this stage.
    if (isPastOptions || !argument.starts_with("--")) {
      addFolder(argument);
      continue;
    }
    if (argument == endOfOptions) {
      isPastOptions = true;
      continue;
    }
    const auto [name, attached] = splitAtEquals(argument);
    // A value comes after "=" or as the next argument, whatever that holds.
    const auto takeValue = [&, attached = attached]() -> std::optional<std::string> {
      // An attached value wins even when empty: "--volume=" does not reach for the next word and
      // ends in the error below.
      if (attached) return attached;
      // Moves the loop's own index, so the word is not read again as an option or folder:
      // "--volume --json" names a volume "--json".
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    if (name == "--volume") {
      const std::optional<std::string> value = takeValue();
      if (!value || value->empty()) return UsageError{"--volume needs the path of a mounted volume"};
      options.sources.push_back({.kind = ScanSource::Kind::volume, .path = FileSystem::expandingTilde(*value, home)});
    } else if (name == "--fail-on") {
      const std::variant<FailOn, UsageError> failOn = failOnValue(takeValue());
      if (const auto* error = std::get_if<UsageError>(&failOn)) return *error;
      options.failOn = std::get<FailOn>(failOn);
    } else if (argument == "--json") {
      options.isJson = true;
    } else if (argument == "--csv") {
      options.isCsv = true;
    } else if (argument == "--all") {
      options.listsAll = true;
    } else {
      // The flags above are compared with the whole argument, so "--json=1" ends here too.
      return UsageError{"Unknown option " + argument};
    }
  }
  // Checked after the loop because the two flags may come in either order.
  if (options.isCsv && options.isJson) return UsageError{"--csv and --json cannot be combined"};
  return options;
}

} // namespace orvane::CLI
