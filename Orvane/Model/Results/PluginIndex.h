#pragma once

#include "Records/Plugin.h"
#include "Records/PluginFormat.h"
#include "Model/Results/Slice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

/// What the results filters need of each plugin of one outcome, computed once per outcome so
/// that a keystroke in the search field only compares bytes.
class PluginIndex {
public:
  PluginIndex() = default;

  /// Indexes `plugins`; the index refers to them by position only and keeps no reference.
  explicit PluginIndex(const std::vector<Plugin>& plugins);

  /// The search text in the form the index compares: trimmed of spaces and tabs (not line
  /// breaks) at both ends, then lower-cased with the full Unicode mapping.
  static std::string query(std::string_view searchText);

  /// Positions, in order, of the plugins in `slice`, of `format` (any when absent) and whose
  /// lower-cased "name vendor bundleName" contains `query` (everything when it is empty).
  /// `query` must already be in the form `query()` gives.
  std::vector<std::size_t> matching(Slice slice, std::optional<PluginFormat> format, std::string_view query) const;

  /// The formats at least one plugin has, in the order of the format cases.
  const std::vector<PluginFormat>& formatsPresent() const { return formatsPresent_; }

  std::size_t size() const { return entries_.size(); }

private:
  struct Entry {
    std::size_t textStart = 0; ///< into text_
    std::size_t textLength = 0;
    PluginFormat format = PluginFormat::vst2;
    bool isLost = false;
    bool isCovered = false;
    bool isAffected = false;
  };

  static bool isInSlice(const Entry& entry, Slice slice);

  std::vector<Entry> entries_;
  std::string text_; ///< every plugin's search text, back to back, so a search walks one buffer
  std::vector<PluginFormat> formatsPresent_;
};

} // namespace orvane
