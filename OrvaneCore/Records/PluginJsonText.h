#pragma once

#include "Records/Plugin.h"

#include <string>
#include <string_view>

namespace orvane {

/// Appends `plugin` as indented JSON, byte for byte what `dumpJson(toJson(plugin), 2)` gives,
/// with `margin` written after every line break. Written straight from the record: building
/// the JSON tree first costs several times more than the text itself on a large scan.
void appendPluginJson(std::string& out, const Plugin& plugin, std::string_view margin);

} // namespace orvane
