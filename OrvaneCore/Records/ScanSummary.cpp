/*
 * Tallies plugins by verdict in one pass and splits the affected ones with isLost().
 */
#include "Records/ScanSummary.h"

namespace orvane {

ScanSummary::ScanSummary(const std::vector<Plugin>& plugins) {
  total = static_cast<std::int64_t>(plugins.size());
  for (const Plugin& plugin : plugins) {
    switch (plugin.verdict) {
    case Verdict::universal: ++universal; break;
    case Verdict::native: ++native; break;
    case Verdict::intel: ++intel; break;
    case Verdict::legacy: ++legacy; break;
    case Verdict::unreadable: ++unreadable; break;
    }
    // Plugins with other verdicts must not reach the split, or lost + covered would exceed
    // affected().
    if (!isAffected(plugin.verdict)) continue;
    if (plugin.isLost()) {
      ++lost;
    } else {
      ++covered;
    }
  }
}

} // namespace orvane
