#pragma once

#include "Records/Plugin.h"

#include <vector>

// Linking the copies of one plugin across formats.
namespace orvane::scanner {

/// Sets each plugin's siblings: the members of its family (same `familyKey`, not empty) with
/// another format, in array order. Leaves everything else, the order included, unchanged.
void attachSiblings(std::vector<Plugin>& plugins);

} // namespace orvane::scanner
