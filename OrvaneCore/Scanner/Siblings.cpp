/*
 * Groups plugins by family key as lists of indexes, then gives each member the format and verdict
 * of those in its group with another format.
 */
#include "Scanner/Siblings.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace orvane::scanner {

void attachSiblings(std::vector<Plugin>& plugins) {
  std::unordered_map<std::string, std::vector<std::size_t>> families;
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    std::string key = plugins[i].familyKey();
    if (key.empty()) continue;
    // Indexes are added in ascending order, which keeps siblings in array order whatever order the
    // map yields its families in.
    families[std::move(key)].push_back(i);
  }
  for (const auto& [key, members] : families) {
    for (std::size_t i : members) {
      std::vector<Sibling> siblings;
      for (std::size_t j : members) {
        // Two copies in one format are the same plugin twice, not an alternative.
        if (plugins[j].format == plugins[i].format) continue;
        siblings.push_back(Sibling{.format = plugins[j].format, .verdict = plugins[j].verdict});
      }
      plugins[i].siblings = std::move(siblings);
    }
  }
}

} // namespace orvane::scanner
