#pragma once

#include "Records/Arch.h"
#include "Records/PluginFormat.h"
#include "Records/Verdict.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

/// Another installed format of the same plugin.
struct Sibling {
  PluginFormat format;
  Verdict verdict;

  bool operator==(const Sibling&) const = default;
};

/// One inspected plugin bundle. Strings hold the bytes the file system or the Info.plist gave;
/// they are UTF-8 except where a file name is not.
///
/// Built with designated initialisers (`Plugin{.path = …, .verdict = …}`): the fields without
/// a default must be named, so the compiler points out a record built without them.
struct Plugin {
  std::string path;        ///< full bundle path, no trailing slash
  std::string bundleName;  ///< last path component, extension included
  std::string name;        ///< display name
  PluginFormat format;
  std::optional<std::string> vendor = std::nullopt;
  std::optional<std::string> version = std::nullopt;
  std::optional<std::string> identifier = std::nullopt;
  std::optional<std::string> executable = std::nullopt;  ///< file chosen in Contents/MacOS, even when unreadable
  std::optional<std::vector<Arch>> archs = std::nullopt; ///< absent when no header could be read; never empty
  Verdict verdict;
  std::vector<Sibling> siblings = {};
  std::optional<std::string> problem = std::nullopt;     ///< the first problem met while inspecting

  bool operator==(const Plugin&) const = default;

  /// Identifies the plugin in lists: its path.
  const std::string& id() const { return path; }

  /// A file URL for the bundle ("file://" and the percent-encoded path).
  std::string url() const;

  /// Groups copies of one plugin across formats: the lower-cased name keeping only letters and
  /// numbers. Empty when nothing is left, and then the plugin belongs to no family.
  std::string familyKey() const;

  /// Formats of the siblings that run natively (universal or native), sorted by format,
  /// duplicates kept.
  std::vector<PluginFormat> nativeAlternatives() const;

  /// Affected (intel or legacy) with no native copy in another format.
  bool isLost() const;

  /// Affected (intel or legacy) but installed natively in another format.
  bool isCovered() const;
};

} // namespace orvane

template <> struct std::hash<orvane::Sibling> {
  std::size_t operator()(const orvane::Sibling& sibling) const noexcept;
};

template <> struct std::hash<orvane::Plugin> {
  std::size_t operator()(const orvane::Plugin& plugin) const noexcept;
};
