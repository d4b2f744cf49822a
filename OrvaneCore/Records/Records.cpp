/*
 * Maps architectures, verdicts and plugin formats to fixed strings and back. Each forward mapping
 * is a switch; the reverse lookups run that same switch over the listed cases and compare, so a
 * raw value is spelled once for both directions. The JSON code writes and reads these raw values,
 * so changing one makes JSON already written with it fail to read. Labels and explanations are
 * display texts with no reverse lookup.
 */
#include "Records/Arch.h"
#include "Records/PluginFormat.h"
#include "Records/Verdict.h"
#include "Text/Unicode.h"

#include <string>

namespace orvane {

namespace {

// Compares whole strings in array order, so "arm64e" does not stop at arm64. A case missing from
// `cases` cannot be read back, even when rawValue has a string for it.
template <typename Enum, std::size_t N>
std::optional<Enum> matchRawValue(std::string_view raw, const std::array<Enum, N>& cases) {
  for (Enum each : cases) {
    if (rawValue(each) == raw) return each;
  }
  return std::nullopt;
}

} // namespace

std::string_view rawValue(Arch arch) {
  switch (arch) {
  case Arch::x86_64: return "x86_64";
  case Arch::arm64: return "arm64";
  case Arch::arm64e: return "arm64e";
  case Arch::i386: return "i386";
  case Arch::arm: return "arm";
  case Arch::ppc: return "ppc";
  case Arch::ppc64: return "ppc64";
  case Arch::unknown: return "unknown";
  }
  // Serves values outside the enumeration, such as a cast integer. With no default label in the
  // switch, a compiler can still warn when a new case has no string.
  return "unknown";
}

std::optional<Arch> archFromRawValue(std::string_view raw) { return matchRawValue(raw, allArchs); }

std::string_view rawValue(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "universal";
  case Verdict::native: return "native";
  case Verdict::intel: return "intel";
  case Verdict::legacy: return "legacy";
  case Verdict::unreadable: return "unreadable";
  }
  return "unreadable";
}

std::string_view label(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "Universal";
  case Verdict::native: return "Apple silicon";
  case Verdict::intel: return "Intel only";
  case Verdict::legacy: return "32-bit";
  case Verdict::unreadable: return "Unreadable";
  }
  return "Unreadable";
}

std::string_view explanation(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return "Intel and Apple silicon in one binary. Fine on any Mac.";
  case Verdict::native: return "Native only. Fine on this Mac, never ran on Intel.";
  case Verdict::intel: return "Runs through Rosetta today and stops after macOS 27.";
  case Verdict::legacy: return "i386 or PowerPC only. Has not run on any macOS since Catalina.";
  case Verdict::unreadable: return "No Mach-O header could be read.";
  }
  return "";
}

// ScanSummary splits just these two verdicts into lost and covered, so widening the test changes
// those counts as well.
bool isAffected(Verdict verdict) { return verdict == Verdict::intel || verdict == Verdict::legacy; }

std::optional<Verdict> verdictFromRawValue(std::string_view raw) { return matchRawValue(raw, allVerdicts); }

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

std::optional<PluginFormat> formatFromBundleExtension(std::string_view extension) {
  // Bundle extensions are short; skip the Unicode machinery for anything longer than the longest.
  if (extension.empty() || extension.size() > 64) return std::nullopt;
  // "VST3" is lowered to "vst3" and then compared whole, so "vst" and "vst3" stay distinct. The
  // limit above counts bytes and leaves ample room over "aaxplugin", which has nine.
  const std::string lower = Text::lowercased(extension);
  for (PluginFormat each : allPluginFormats) {
    if (bundleExtension(each) == lower) return each;
  }
  return std::nullopt;
}

} // namespace orvane
