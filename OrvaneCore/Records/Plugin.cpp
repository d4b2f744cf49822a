/*
 * Derives a plugin's URL, family key and native alternatives from its stored fields, and hashes
 * plugins and siblings. Nothing is cached: `isLost` and `isCovered` each rebuild the list of
 * alternatives. The hashes cover the same fields as the defaulted comparisons, so equal records
 * hash alike.
 */
#include "Records/Plugin.h"

#include "Text/Unicode.h"

#include <algorithm>
#include <functional>

namespace orvane {

namespace {

// Mixes the running seed into each step, so the same values in another order generally give
// another hash.
void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Mixes in presence first, so an absent value and a present empty one feed the hash differently.
template <typename T> void combineOptional(std::size_t& seed, const std::optional<T>& value) {
  combine(seed, value.has_value());
  if (value) combine(seed, std::hash<T>{}(*value));
}

bool isUnreservedInUrl(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

} // namespace

// Encodes byte by byte, so names that are not valid UTF-8 work too. Slashes stay as separators; a
// space (0x20) becomes "%20" and the bytes C3 A9 become "%C3%A9".
std::string Plugin::url() const {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char each : path) {
    // Plain char may be signed; a byte above 0x7F would then give a negative index into `hex`.
    const auto c = static_cast<unsigned char>(each);
    if (isUnreservedInUrl(c)) {
      out.push_back(each);
      continue;
    }
    out.push_back('%');
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 0x0F]);
  }
  return out;
}

std::string Plugin::familyKey() const { return Text::lettersAndNumbersKey(name); }

std::vector<PluginFormat> Plugin::nativeAlternatives() const {
  std::vector<PluginFormat> formats;
  for (const Sibling& sibling : siblings) {
    if (sibling.verdict == Verdict::universal || sibling.verdict == Verdict::native) formats.push_back(sibling.format);
  }
  // Sorts by the declaration order of the enumerators, not by their names.
  std::stable_sort(formats.begin(), formats.end());
  return formats;
}

// Never true together with `isCovered`; both are false for a plugin that is not affected.
bool Plugin::isLost() const { return isAffected(verdict) && nativeAlternatives().empty(); }

bool Plugin::isCovered() const { return isAffected(verdict) && !nativeAlternatives().empty(); }

} // namespace orvane

std::size_t std::hash<orvane::Sibling>::operator()(const orvane::Sibling& sibling) const noexcept {
  std::size_t seed = 0;
  orvane::combine(seed, static_cast<std::size_t>(sibling.format));
  orvane::combine(seed, static_cast<std::size_t>(sibling.verdict));
  return seed;
}

std::size_t std::hash<orvane::Plugin>::operator()(const orvane::Plugin& plugin) const noexcept {
  using orvane::combine;
  std::size_t seed = 0;
  combine(seed, std::hash<std::string>{}(plugin.path));
  combine(seed, std::hash<std::string>{}(plugin.bundleName));
  combine(seed, std::hash<std::string>{}(plugin.name));
  combine(seed, static_cast<std::size_t>(plugin.format));
  orvane::combineOptional(seed, plugin.vendor);
  orvane::combineOptional(seed, plugin.version);
  orvane::combineOptional(seed, plugin.identifier);
  orvane::combineOptional(seed, plugin.executable);
  // The list has no standard hash, so presence and then each architecture are mixed in by hand, in
  // header order.
  combine(seed, plugin.archs.has_value());
  if (plugin.archs) {
    for (orvane::Arch arch : *plugin.archs) combine(seed, static_cast<std::size_t>(arch));
  }
  combine(seed, static_cast<std::size_t>(plugin.verdict));
  for (const orvane::Sibling& sibling : plugin.siblings) combine(seed, std::hash<orvane::Sibling>{}(sibling));
  orvane::combineOptional(seed, plugin.problem);
  return seed;
}
