#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvane {

/// One folder of the scan list.
struct ScanRoot {
  std::string path;
  bool isEnabled = true;
  bool exists = false; ///< as last determined by whoever built or refreshed the record

  bool operator==(const ScanRoot&) const = default;

  /// The standard scan list: the machine's plugin folder, the user's below `home`, and the
  /// Avid AAX folder, all enabled, `exists` asked of the file system (following symbolic links).
  static std::vector<ScanRoot> defaults(const std::string& home);

  /// The same below the running process's home folder.
  static std::vector<ScanRoot> defaults();
};

} // namespace orvane

template <> struct std::hash<orvane::ScanRoot> {
  std::size_t operator()(const orvane::ScanRoot& root) const noexcept;
};
