/*
 * Builds plugin records for tests and lists the architectures that go with a verdict. The two
 * functions do not call each other: makePlugin leaves archs as the parts give it, so a test that
 * wants the usual ones passes typicalArchs(verdict) in the parts.
 */
#include "Support/PluginRecords.h"

namespace orvane::testing {

Plugin makePlugin(const std::string& name, PluginFormat format, Verdict verdict, PluginParts parts) {
  // A bundleName given in the parts is used as it stands, with no extension added.
  std::string bundleName = parts.bundleName.value_or(name + "." + std::string(bundleExtension(format)));
  // Must come before the record is filled, because bundleName is moved away there.
  std::string path = parts.folder + "/" + bundleName;
  return Plugin{.path = std::move(path),
                .bundleName = std::move(bundleName),
                .name = name,
                .format = format,
                .vendor = std::move(parts.vendor),
                .version = std::move(parts.version),
                .identifier = std::move(parts.identifier),
                .executable = std::move(parts.executable),
                .archs = std::move(parts.archs),
                .verdict = verdict,
                .siblings = std::move(parts.siblings),
                .problem = std::move(parts.problem)};
}

std::optional<std::vector<Arch>> typicalArchs(Verdict verdict) {
  switch (verdict) {
  case Verdict::universal: return std::vector<Arch>{Arch::x86_64, Arch::arm64};
  case Verdict::native: return std::vector<Arch>{Arch::arm64};
  case Verdict::intel: return std::vector<Arch>{Arch::x86_64};
  case Verdict::legacy: return std::vector<Arch>{Arch::i386};
  case Verdict::unreadable: return std::nullopt;
  }
  return std::nullopt;
}

} // namespace orvane::testing
