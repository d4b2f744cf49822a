#pragma once

#include "Records/Plugin.h"

#include <vector>

// The order plugins are shown in: what needs attention first, then by vendor and name.
namespace orvane::scanner {

/// 0 for lost, 1 for covered, else the verdict's rank + 2 (4 unreadable, 5 universal, 6 native).
int tier(const Plugin& plugin);

/// Strict display order: tier, then vendor and name (locale-aware, case-insensitive; no vendor
/// last), then format.
bool displayOrder(const Plugin& a, const Plugin& b);

/// Sorts the plugins into display order, stably. The same order as sorting with
/// `displayOrder`, with the comparison keys computed once per plugin.
void sortIntoDisplayOrder(std::vector<Plugin>& plugins);

} // namespace orvane::scanner
