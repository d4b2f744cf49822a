#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace orvane {

/// The five plugin formats, ordered as declared: vst2 < vst3 < au < clap < aax.
enum class PluginFormat { vst2, vst3, au, clap, aax };

inline constexpr std::array<PluginFormat, 5> allPluginFormats = {PluginFormat::vst2, PluginFormat::vst3,
                                                                 PluginFormat::au, PluginFormat::clap,
                                                                 PluginFormat::aax};

/// The raw value ("VST2", "VST3", "AU", "CLAP", "AAX"): the short name used by JSON and the reports.
std::string_view rawValue(PluginFormat format);

/// The display label ("Audio Unit" for AU, otherwise the raw value).
std::string_view label(PluginFormat format);

/// The bundle extension without its dot ("vst", "vst3", "component", "clap", "aaxplugin").
std::string_view bundleExtension(PluginFormat format);

/// Exact, case-sensitive match of a raw value; anything else gives no value.
std::optional<PluginFormat> formatFromRawValue(std::string_view raw);

/// The format whose bundle extension equals `extension` (without its dot) after full Unicode
/// lower-casing; no value when none does.
std::optional<PluginFormat> formatFromBundleExtension(std::string_view extension);

} // namespace orvane
