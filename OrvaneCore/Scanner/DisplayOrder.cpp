#include "Scanner/PluginScanner.h"
#include "Text/Collation.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace orvane {

namespace {

int verdictOrder(Verdict verdict) {
  switch (verdict) {
  case Verdict::intel: return 0;
  case Verdict::legacy: return 1;
  case Verdict::unreadable: return 2;
  case Verdict::universal: return 3;
  case Verdict::native: return 4;
  }
  return 2;
}

// U+FFFF has the highest primary weight in the collation rules, so plugins without a vendor
// come after every named vendor.
constexpr std::string_view noVendor = "\xEF\xBF\xBF";

std::string_view vendorText(const Plugin& plugin) { return plugin.vendor ? std::string_view(*plugin.vendor) : noVendor; }

struct OrderKey {
  int tier;
  std::string vendor;
  std::string name;
  PluginFormat format;

  bool operator<(const OrderKey& other) const {
    return std::tie(tier, vendor, name, format) < std::tie(other.tier, other.vendor, other.name, other.format);
  }
};

} // namespace

int PluginScanner::tier(const Plugin& plugin) {
  if (!isAffected(plugin.verdict)) return verdictOrder(plugin.verdict) + 2;
  return plugin.isLost() ? 0 : 1;
}

bool PluginScanner::displayOrder(const Plugin& a, const Plugin& b) {
  const int tierA = tier(a);
  const int tierB = tier(b);
  if (tierA != tierB) return tierA < tierB;
  const Text::Collation& collation = Text::Collation::forCurrentThread();
  if (const int vendor = collation.compare(vendorText(a), vendorText(b)); vendor != 0) return vendor < 0;
  if (const int name = collation.compare(a.name, b.name); name != 0) return name < 0;
  return a.format < b.format;
}

void PluginScanner::sortIntoDisplayOrder(std::vector<Plugin>& plugins) {
  // Collation is the costly part of a comparison, so each plugin's keys are made once.
  const Text::Collation& collation = Text::Collation::forCurrentThread();
  std::vector<OrderKey> keys;
  keys.reserve(plugins.size());
  for (const Plugin& plugin : plugins) {
    keys.push_back(OrderKey{tier(plugin), collation.sortKey(vendorText(plugin)), collation.sortKey(plugin.name),
                            plugin.format});
  }
  std::vector<std::size_t> order(plugins.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

  std::vector<Plugin> sorted;
  sorted.reserve(plugins.size());
  for (std::size_t index : order) sorted.push_back(std::move(plugins[index]));
  plugins = std::move(sorted);
}

} // namespace orvane
