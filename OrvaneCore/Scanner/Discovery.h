#pragma once

#include "Records/PluginFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finding plugin bundles below a folder, without looking inside them.
namespace orvane::scanner {

/// A plugin bundle found by the walk.
struct FoundBundle {
  std::string path;
  PluginFormat format;

  bool operator==(const FoundBundle&) const = default;
};

/// The format of a folder with this name when it is a plugin bundle: its extension is one of
/// the bundle extensions, in any case. No value for any other name.
std::optional<PluginFormat> bundleFormat(std::string_view fileName);

/// The format of the folder at `path` when it is itself a plugin bundle (a root given as a
/// plugin on the desktop, say); no value when its name is no bundle's or it is no folder.
std::optional<PluginFormat> bundleFormatOfFolder(const std::string& path);

/// True when the names of the folder's entries can be listed.
bool isReadable(const std::string& path);

/// The plugin bundles below `under`, in walk order. Never enters a bundle or follows a link.
/// A folder that is itself a plugin bundle gives just that bundle, its trailing slashes left
/// out. A folder that cannot be listed gives none.
std::vector<FoundBundle> bundles(const std::string& under);

} // namespace orvane::scanner
