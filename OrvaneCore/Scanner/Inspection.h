#pragma once

#include "Records/Plugin.h"

#include <string>

namespace orvane::FileSystem {
class OpenFolder;
}

// Reading one plugin bundle into its record.
namespace orvane::scanner {

/// The complete record of the bundle at `bundle` (trailing slashes allowed) in `format`: its
/// Info.plist, the executable chosen in Contents/MacOS, the architectures of that executable's
/// header and the vendor. Never fails and never throws: the first problem met goes into
/// `problem`, and a bundle without a readable header gets the verdict unreadable. Safe on any
/// thread.
Plugin inspect(const std::string& bundle, PluginFormat format);

/// As above, for the bundle at `bundle` that is an entry of the open `folder` (the folder's
/// path, a slash and the bundle's name): its files are looked up from the folder, not along the
/// folder's path again, which a scan of a folder of many bundles would walk once per file.
Plugin inspect(const FileSystem::OpenFolder& folder, const std::string& bundle, PluginFormat format);

} // namespace orvane::scanner
