#include "Scanner/PluginScanner.h"

#include "FileSystem/Files.h"
#include "MachO/MachO.h"
#include "PropertyList/PropertyListReader.h"
#include "Text/Unicode.h"
#include "Vendor/Vendor.h"

#include <algorithm>
#include <cerrno>

namespace orvane {

namespace {

// Real Info.plists are a few kilobytes; a larger file is not read into memory at all.
constexpr std::size_t maxInfoPlistBytes = 16 * 1024 * 1024;

// The Info.plist keys read here and by the vendor rules; nothing else is converted.
const std::vector<std::string_view>& infoKeysRead() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> all = {"CFBundleExecutable", "CFBundleName", "CFBundleIdentifier",
                                         "CFBundleShortVersionString", "CFBundleVersion"};
    for (std::string_view key : Vendor::infoKeys) {
      if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
    }
    return all;
  }();
  return keys;
}

constexpr const char* plistProblem = "Info.plist could not be read";
constexpr const char* noExecutableProblem = "No executable in Contents/MacOS";

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string lastComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stemOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void recordProblem(std::optional<std::string>& problem, std::string text) {
  if (!problem) problem = std::move(text);
}

std::optional<std::string> presentString(const PlistDictionary* info, std::string_view key) {
  if (info == nullptr) return std::nullopt;
  const std::optional<std::string_view> value = info->string(key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

} // namespace

std::optional<std::string> PluginScanner::pickExecutable(const std::vector<std::string>& available,
                                                         const std::optional<std::string>& declared,
                                                         const std::string& stem) {
  // The listing's own spelling is returned: that is the file that exists.
  auto listed = [&available](const std::string& wanted) -> std::optional<std::string> {
    const auto exact = std::find(available.begin(), available.end(), wanted);
    if (exact != available.end()) return *exact;
    const auto equivalent = std::find_if(available.begin(), available.end(), [&wanted](const std::string& name) {
      return Text::canonicallyEqual(name, wanted);
    });
    if (equivalent != available.end()) return *equivalent;
    return std::nullopt;
  };
  if (declared) {
    if (std::optional<std::string> found = listed(*declared)) return found;
  }
  if (std::optional<std::string> found = listed(stem)) return found;
  if (available.size() == 1) return available.front();
  return std::nullopt;
}

std::optional<std::string> PluginScanner::version(const PlistDictionary* info) {
  if (info == nullptr) return std::nullopt;
  if (const std::optional<std::string_view> shortVersion = info->string("CFBundleShortVersionString")) {
    const std::string_view trimmed = Text::trimmingSpacesAndTabs(*shortVersion);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  const std::optional<std::string_view> buildVersion = info->string("CFBundleVersion");
  if (!buildVersion) return std::nullopt;
  const std::string_view trimmed = Text::trimmingSpacesAndTabs(*buildVersion);
  // The first non-empty piece between commas.
  std::size_t start = 0;
  while (start <= trimmed.size()) {
    const std::size_t comma = std::min(trimmed.find(',', start), trimmed.size());
    if (comma > start) {
      const std::string_view piece = Text::trimmingSpacesAndTabs(trimmed.substr(start, comma - start));
      if (piece.empty()) return std::nullopt;
      return std::string(piece);
    }
    start = comma + 1;
  }
  return std::nullopt;
}

Plugin PluginScanner::inspect(const std::string& bundle, PluginFormat format) {
  const std::string path = withoutTrailingSlashes(bundle);
  const std::string bundleName = lastComponent(path);
  const std::string stem = stemOf(bundleName);
  std::optional<std::string> problem;

  std::optional<PlistDictionary> info;
  const Expected<std::vector<std::uint8_t>> plistBytes =
      FileSystem::readWholeFile(path + "/Contents/Info.plist", maxInfoPlistBytes);
  if (plistBytes) {
    info = PropertyList::parseDictionary(*plistBytes, infoKeysRead());
    if (!info) recordProblem(problem, plistProblem);
  } else if (plistBytes.error().code == EFBIG) {
    recordProblem(problem, plistProblem);
  }
  const PlistDictionary* infoDictionary = info ? &*info : nullptr;

  const std::string executablesFolder = path + "/Contents/MacOS";
  std::vector<FileSystem::DirectoryEntry> entries;
  if (Expected<std::vector<FileSystem::DirectoryEntry>> listing = FileSystem::listDirectory(executablesFolder)) {
    entries = std::move(*listing);
  }
  std::erase_if(entries, [](const FileSystem::DirectoryEntry& entry) { return entry.name.empty() || entry.name[0] == '.'; });
  std::vector<std::string> available;
  available.reserve(entries.size());
  for (const FileSystem::DirectoryEntry& entry : entries) available.push_back(entry.name);

  const std::optional<std::string> executable =
      pickExecutable(available, presentString(infoDictionary, "CFBundleExecutable"), stem);

  std::optional<std::vector<Arch>> archs;
  if (!executable) {
    recordProblem(problem, noExecutableProblem);
  } else {
    const auto chosen = std::find_if(entries.begin(), entries.end(),
                                     [&executable](const FileSystem::DirectoryEntry& entry) { return entry.name == *executable; });
    // FIFOs, devices and sockets are never opened: reading one could block or disturb it.
    const bool isSpecialFile = chosen != entries.end() && chosen->type == FileSystem::EntryType::other;
    const Expected<std::optional<std::vector<Arch>>> read =
        isSpecialFile ? Expected<std::optional<std::vector<Arch>>>(SystemError{EINVAL})
                      : MachO::architecturesOfFileAt(executablesFolder + "/" + *executable);
    if (!read) {
      recordProblem(problem, *executable + " could not be read");
    } else if (!read->has_value()) {
      recordProblem(problem, *executable + " is not a Mach-O binary");
    } else {
      archs = **read;
    }
  }

  std::string name = stem;
  if (const std::optional<std::string_view> bundleDisplayName = infoDictionary ? infoDictionary->string("CFBundleName") : std::nullopt) {
    const std::string_view trimmed = Text::trimmingSpacesAndTabs(*bundleDisplayName);
    if (!trimmed.empty()) name = std::string(trimmed);
  }

  const Verdict verdict = MachO::verdict(archs);
  return Plugin{path,
                bundleName,
                std::move(name),
                format,
                Vendor::from(infoDictionary),
                version(infoDictionary),
                presentString(infoDictionary, "CFBundleIdentifier"),
                executable,
                std::move(archs),
                verdict,
                {},
                std::move(problem)};
}

} // namespace orvane
