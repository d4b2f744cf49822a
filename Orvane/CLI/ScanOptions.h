#pragma once

#include <string>
#include <variant>
#include <vector>

namespace orvane::CLI {

/// What "--scan" was asked to do.
struct ScanOptions {
  bool isJson = false;
  bool listsAll = false;
  std::vector<std::string> folders; ///< in the order given, tildes expanded
};

/// A command line that cannot run; `message` follows "error: ".
struct UsageError {
  std::string message;
};

/// Reads the arguments after "--scan" (`arguments` with the mode word first): "--json",
/// "--all", and folders, expanded against `home` as a shell expands "~". Any other argument
/// starting with "--" is an unknown option, reported as the first error met.
std::variant<ScanOptions, UsageError> parseScanOptions(const std::vector<std::string>& arguments,
                                                       const std::string& home);

} // namespace orvane::CLI
