#include "Scanner/DisplayOrder.h"

#include "Text/Collation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace orvane::scanner {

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

std::string_view vendorText(const Plugin& plugin) {
  return plugin.vendor ? std::string_view(*plugin.vendor) : noVendor;
}

// Ranks each text by collation, texts that collate the same sharing a rank. Vendors repeat a
// lot, so each distinct text is collated once and the sort then compares integers only.
std::vector<std::uint32_t> collationRanks(const std::vector<std::string_view>& texts,
                                          const Text::Collation& collation) {
  std::unordered_map<std::string_view, std::uint32_t> distinctIndex;
  std::vector<std::string_view> distinct;
  std::vector<std::uint32_t> indexOfText;
  indexOfText.reserve(texts.size());
  for (std::string_view text : texts) {
    const auto [entry, isNew] = distinctIndex.try_emplace(text, static_cast<std::uint32_t>(distinct.size()));
    if (isNew) distinct.push_back(text);
    indexOfText.push_back(entry->second);
  }

  std::vector<std::string> keys;
  keys.reserve(distinct.size());
  for (std::string_view text : distinct) keys.push_back(collation.sortKey(text));
  std::vector<std::uint32_t> byKey(distinct.size());
  std::iota(byKey.begin(), byKey.end(), std::uint32_t{0});
  std::sort(byKey.begin(), byKey.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });

  std::vector<std::uint32_t> rankOfDistinct(distinct.size());
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < byKey.size(); ++i) {
    if (i > 0 && keys[byKey[i]] != keys[byKey[i - 1]]) ++rank;
    rankOfDistinct[byKey[i]] = rank;
  }

  std::vector<std::uint32_t> ranks;
  ranks.reserve(texts.size());
  for (std::uint32_t index : indexOfText) ranks.push_back(rankOfDistinct[index]);
  return ranks;
}

struct OrderKey {
  int tier;
  std::uint32_t vendor;
  std::uint32_t name;
  PluginFormat format;
  std::size_t position;

  bool operator<(const OrderKey& other) const {
    return std::tie(tier, vendor, name, format) < std::tie(other.tier, other.vendor, other.name, other.format);
  }
};

} // namespace

int tier(const Plugin& plugin) {
  if (!isAffected(plugin.verdict)) return verdictOrder(plugin.verdict) + 2;
  return plugin.isLost() ? 0 : 1;
}

bool displayOrder(const Plugin& a, const Plugin& b) {
  const int tierA = tier(a);
  const int tierB = tier(b);
  if (tierA != tierB) return tierA < tierB;
  const Text::Collation& collation = Text::Collation::forCurrentThread();
  if (const int vendor = collation.compare(vendorText(a), vendorText(b)); vendor != 0) return vendor < 0;
  if (const int name = collation.compare(a.name, b.name); name != 0) return name < 0;
  return a.format < b.format;
}

void sortIntoDisplayOrder(std::vector<Plugin>& plugins) {
  // Collation is the costly part of a comparison, so each text is collated once up front.
  const Text::Collation& collation = Text::Collation::forCurrentThread();
  std::vector<std::string_view> vendors;
  std::vector<std::string_view> names;
  vendors.reserve(plugins.size());
  names.reserve(plugins.size());
  for (const Plugin& plugin : plugins) {
    vendors.push_back(vendorText(plugin));
    names.push_back(plugin.name);
  }
  const std::vector<std::uint32_t> vendorRanks = collationRanks(vendors, collation);
  const std::vector<std::uint32_t> nameRanks = collationRanks(names, collation);

  std::vector<OrderKey> keys;
  keys.reserve(plugins.size());
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    keys.push_back(OrderKey{.tier = tier(plugins[i]),
                            .vendor = vendorRanks[i],
                            .name = nameRanks[i],
                            .format = plugins[i].format,
                            .position = i});
  }
  std::stable_sort(keys.begin(), keys.end());

  // Applies the order in place, cycle by cycle: each record moves once, and no second array
  // of records is needed.
  std::vector<bool> isPlaced(plugins.size(), false);
  for (std::size_t start = 0; start < plugins.size(); ++start) {
    if (isPlaced[start] || keys[start].position == start) continue;
    Plugin first = std::move(plugins[start]);
    std::size_t to = start;
    while (keys[to].position != start) {
      plugins[to] = std::move(plugins[keys[to].position]);
      isPlaced[to] = true;
      to = keys[to].position;
    }
    plugins[to] = std::move(first);
    isPlaced[to] = true;
  }
}

} // namespace orvane::scanner
