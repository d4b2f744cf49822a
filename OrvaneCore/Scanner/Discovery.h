#pragma once

#include "Records/PluginFormat.h"

#include <string>
#include <vector>

// Finding plugin bundles below a folder, without looking inside them.
namespace orvane::scanner {

/// A plugin bundle found by the walk.
struct FoundBundle {
  std::string path;
  PluginFormat format;

  bool operator==(const FoundBundle&) const = default;
};

/// True when the names of the folder's entries can be listed.
bool isReadable(const std::string& path);

/// The plugin bundles below `under`, in walk order. Never enters a bundle or follows a link.
/// A folder that is itself a plugin bundle gives just that bundle, its trailing slashes left
/// out. A folder that cannot be listed gives none.
std::vector<FoundBundle> bundles(const std::string& under);

} // namespace orvane::scanner
