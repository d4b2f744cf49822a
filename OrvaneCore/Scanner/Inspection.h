#pragma once

#include "Records/Plugin.h"

#include <string>

// Reading one plugin bundle into its record.
namespace orvane::scanner {

/// The complete record of the bundle at `bundle` (trailing slashes allowed) in `format`: its
/// Info.plist, the executable chosen in Contents/MacOS, the architectures of that executable's
/// header and the vendor. Never fails and never throws: the first problem met goes into
/// `problem`, and a bundle without a readable header gets the verdict unreadable. Safe on any
/// thread.
Plugin inspect(const std::string& bundle, PluginFormat format);

} // namespace orvane::scanner
