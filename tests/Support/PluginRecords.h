#pragma once

#include "Records/Plugin.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

/// The parts of a test plugin record beyond its name, format and verdict. Whatever is left
/// out stays absent (or empty), so a record holds exactly what its test names.
struct PluginParts {
  std::optional<std::string> vendor = std::nullopt;
  std::optional<std::string> version = std::nullopt;
  std::optional<std::string> identifier = std::nullopt;
  std::optional<std::string> executable = std::nullopt;
  std::optional<std::vector<Arch>> archs = std::nullopt;
  std::vector<Sibling> siblings = {};
  std::optional<std::string> problem = std::nullopt;
  std::string folder = "/Library/Audio/Plug-Ins"; ///< the folder the bundle lies in
  std::optional<std::string> bundleName = std::nullopt; ///< default: the name and the format's extension
};

/// A plugin record as tests build them: `name` is the display name, the bundle is
/// "<folder>/<bundleName>", and the rest comes from `parts`, e.g.
/// `makePlugin("Tape", PluginFormat::vst3, Verdict::universal, {.vendor = "Acme"})`.
Plugin makePlugin(const std::string& name, PluginFormat format, Verdict verdict, PluginParts parts = {});

/// The architectures a header of this verdict typically holds: x86_64 and arm64 for
/// universal, arm64 for native, x86_64 for intel, i386 for legacy, none for unreadable.
std::optional<std::vector<Arch>> typicalArchs(Verdict verdict);

} // namespace orvane::testing
