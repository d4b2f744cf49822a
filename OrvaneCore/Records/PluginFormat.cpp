/*
 * Translates plugin formats to raw names, display labels and bundle extensions, and finds a format
 * from a raw name or an extension. The extension lookup searches `allPluginFormats` through
 * `bundleExtension`, so the two directions share one table.
 */
#include "Records/PluginFormat.h"

#include "Records/RawValueMatch.h"
#include "Text/Unicode.h"

#include <string>

namespace orvane {

std::string_view rawValue(PluginFormat format) {
  switch (format) {
  case PluginFormat::vst2: return "VST2";
  case PluginFormat::vst3: return "VST3";
  case PluginFormat::au: return "AU";
  case PluginFormat::clap: return "CLAP";
  case PluginFormat::aax: return "AAX";
  }
  return "";
}

// Only Audio Units have a label that differs from the raw value.
std::string_view label(PluginFormat format) {
  return format == PluginFormat::au ? std::string_view("Audio Unit") : rawValue(format);
}

std::string_view bundleExtension(PluginFormat format) {
  switch (format) {
  case PluginFormat::vst2: return "vst";
  case PluginFormat::vst3: return "vst3";
  case PluginFormat::au: return "component";
  case PluginFormat::clap: return "clap";
  case PluginFormat::aax: return "aaxplugin";
  }
  return "";
}

std::optional<PluginFormat> formatFromRawValue(std::string_view raw) {
  return matchRawValue(raw, allPluginFormats);
}

// Ignores case and expects no leading dot: "VST3" is lowered to "vst3" and gives `vst3`, while
// ".vst3" matches nothing.
std::optional<PluginFormat> formatFromBundleExtension(std::string_view extension) {
  // Bundle extensions are short; skip the Unicode machinery for anything longer than the longest.
  if (extension.empty() || extension.size() > 64) return std::nullopt;
  const std::string lower = Text::lowercased(extension);
  for (PluginFormat each : allPluginFormats) {
    // `bundleExtension` yields lower-case text, so only the input needs lowering.
    if (bundleExtension(each) == lower) return each;
  }
  return std::nullopt;
}

} // namespace orvane
