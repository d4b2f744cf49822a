#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvane::CLI {

/// What "--fail-on" makes the exit status tell a script.
enum class FailOn {
  lost,     ///< 2 when a plugin is lost
  affected, ///< 2 when a plugin is lost, Intel-only with a native copy, or unreadable
};

/// A place named after "--scan": a folder to read, or a mounted Mac volume ("--volume") whose
/// standard plugin folders are read.
struct ScanSource {
  enum class Kind { folder, volume };

  Kind kind = Kind::folder;
  std::string path; ///< tilde expanded

  bool operator==(const ScanSource&) const = default;
};

/// What "--scan" was asked to do.
struct ScanOptions {
  bool isJson = false;
  bool isCsv = false;
  bool listsAll = false;
  std::optional<FailOn> failOn;     ///< the last one given
  std::vector<ScanSource> sources;  ///< in the order given

  bool operator==(const ScanOptions&) const = default;
};

/// A command line that cannot run; `message` follows "error: ".
struct UsageError {
  std::string message;

  bool operator==(const UsageError&) const = default;
};

/// Reads the arguments after "--scan" (`arguments` with the mode word first): "--json",
/// "--csv", "--all", "--volume <path>", "--fail-on lost|affected" (the last two also as
/// "--volume=<path>" and "--fail-on=<value>"), and folders. Paths are expanded against `home`
/// as a shell expands "~". "--" ends the options: every later argument is a folder. Words that
/// start with one dash are folders too; any other argument starting with "--" is an unknown
/// option. The first error met is reported, and then "--csv" with "--json".
std::variant<ScanOptions, UsageError> parseScanOptions(const std::vector<std::string>& arguments,
                                                       const std::string& home);

} // namespace orvane::CLI
