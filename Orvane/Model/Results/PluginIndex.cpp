/*
 * Flattens an outcome's plugins into small entries and one lower-cased text buffer, then filters
 * them by slice, format and search text. Entries keep the order of the plugins, so an entry's
 * position is also the plugin's position in the caller's list.
 */
#include "Model/Results/PluginIndex.h"

#include "Records/Verdict.h"
#include "Text/Unicode.h"

#include <array>

namespace orvane {

PluginIndex::PluginIndex(const std::vector<Plugin>& plugins) {
  entries_.reserve(plugins.size());
  std::array<bool, allPluginFormats.size()> hasFormat{};
  for (const Plugin& plugin : plugins) {
    std::string joined;
    // The 2 is for the two separating spaces, which are added even without a vendor.
    joined.reserve(plugin.name.size() + plugin.bundleName.size() + (plugin.vendor ? plugin.vendor->size() : 0) + 2);
    joined += plugin.name;
    joined += ' ';
    if (plugin.vendor) joined += *plugin.vendor;
    joined += ' ';
    joined += plugin.bundleName;
    const std::string lower = Text::lowercased(joined);

    Entry entry;
    entry.textStart = text_.size();
    // Measured after lower-casing, which can change the number of bytes.
    entry.textLength = lower.size();
    entry.format = plugin.format;
    entry.isLost = plugin.isLost();
    entry.isCovered = plugin.isCovered();
    entry.isAffected = isAffected(plugin.verdict);
    entries_.push_back(entry);
    text_ += lower;
    // Formats serve as array positions, so their numeric values must stay below
    // allPluginFormats.size().
    hasFormat[static_cast<std::size_t>(plugin.format)] = true;
  }
  for (PluginFormat format : allPluginFormats) {
    if (hasFormat[static_cast<std::size_t>(format)]) formatsPresent_.push_back(format);
  }
}

std::string PluginIndex::query(std::string_view searchText) {
  return Text::lowercased(Text::trimmingSpacesAndTabs(searchText));
}

bool PluginIndex::isInSlice(const Entry& entry, Slice slice) {
  switch (slice) {
  case Slice::lost: return entry.isLost;
  case Slice::covered: return entry.isCovered;
  case Slice::fine: return !entry.isAffected;
  case Slice::all: return true;
  }
  return false;
}

std::vector<std::size_t> PluginIndex::matching(Slice slice, std::optional<PluginFormat> format,
                                               std::string_view query) const {
  std::vector<std::size_t> positions;
  const std::string_view all(text_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (!isInSlice(entry, slice)) continue;
    if (format && entry.format != *format) continue;
    // The search is confined to this entry's stretch, so no match runs into the next plugin's
    // text. It may span fields: "foo acme" finds name "Foo" with vendor "Acme".
    if (!query.empty() && all.substr(entry.textStart, entry.textLength).find(query) == std::string_view::npos) continue;
    positions.push_back(i);
  }
  return positions;
}

} // namespace orvane
