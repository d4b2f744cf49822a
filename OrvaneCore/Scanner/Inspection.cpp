#include "Scanner/Inspection.h"

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Files.h"
#include "FileSystem/Path.h"
#include "MachO/MachO.h"
#include "PropertyList/PropertyListReader.h"
#include "Text/Unicode.h"
#include "VendorName/Vendor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane::scanner {

namespace {

// Real Info.plists are a few kilobytes; a larger file is not read into memory at all.
constexpr std::size_t maxInfoPlistBytes = 16 * 1024 * 1024;

// The largest Info.plist buffer a thread keeps for the next bundle.
constexpr std::size_t keptBufferBytes = 256 * 1024;

constexpr std::string_view plistProblem = "Info.plist could not be read";
constexpr std::string_view noExecutableProblem = "No executable in Contents/MacOS";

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

// The problems met while inspecting one bundle; the first one is the one reported.
class FirstProblem {
public:
  void note(std::string text) {
    if (!problem_) problem_ = std::move(text);
  }
  std::optional<std::string> take() { return std::move(problem_); }

private:
  std::optional<std::string> problem_;
};

std::optional<std::string> presentString(const PlistDictionary* info, std::string_view key) {
  if (info == nullptr) return std::nullopt;
  const std::optional<std::string_view> value = info->string(key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

// Where a bundle's files are looked up from: the open folder it is an entry of, when there is
// one, so that the folder's own path is not walked again for each file; else its whole path.
struct BundleFiles {
  const FileSystem::OpenFolder* folder = nullptr;
  const std::string& path;
  std::string_view name; // in `folder`

  Expected<std::span<const std::uint8_t>> readInfo(std::vector<std::uint8_t>& buffer) const {
    constexpr std::string_view infoPlist = "/Contents/Info.plist";
    if (folder == nullptr) return FileSystem::readWholeFile(path + std::string(infoPlist), maxInfoPlistBytes, buffer);
    return FileSystem::readWholeFile(*folder, std::string(name) + std::string(infoPlist), maxInfoPlistBytes, buffer);
  }

  FileSystem::OpenFolder openExecutablesFolder() const {
    constexpr std::string_view macOS = "/Contents/MacOS";
    if (folder == nullptr) return FileSystem::OpenFolder(path + std::string(macOS));
    return FileSystem::OpenFolder(*folder, std::string(name) + std::string(macOS));
  }
};

// A missing Info.plist is no problem (the record just knows less); one that is too large or
// does not parse is.
std::optional<PlistDictionary> readInfo(const BundleFiles& bundle, FirstProblem& problem) {
  // One buffer per thread for every bundle's file; the values parsed are copies. A buffer grown
  // by an unusually large file is let go, so that each thread does not keep one to the end.
  thread_local std::vector<std::uint8_t> buffer;
  const Expected<std::span<const std::uint8_t>> bytes = bundle.readInfo(buffer);
  std::optional<PlistDictionary> info;
  if (bytes) {
    info = PropertyList::parseDictionary(*bytes, infoKeysRead());
    if (!info) problem.note(std::string(plistProblem));
  } else if (bytes.error().code == EFBIG) {
    problem.note(std::string(plistProblem));
  }
  if (buffer.size() > keptBufferBytes) std::vector<std::uint8_t>().swap(buffer);
  return info;
}

// The entries of the open Contents/MacOS that may be the executable: hidden files are never one.
std::vector<FileSystem::DirectoryEntry> executableCandidates(const FileSystem::OpenFolder& folder) {
  Expected<std::vector<FileSystem::DirectoryEntry>> listing = folder.entries();
  if (!listing) return {};
  std::vector<FileSystem::DirectoryEntry> entries = std::move(*listing);
  std::erase_if(entries, [](const FileSystem::DirectoryEntry& entry) { return entry.name.empty() || entry.name[0] == '.'; });
  return entries;
}

// The declared executable, else the one named like the bundle, else the only file; each name
// matched exactly or under canonical equivalence. The listing's own spelling is returned: that
// is the file that exists.
std::optional<std::string> pickExecutable(const std::vector<FileSystem::DirectoryEntry>& available,
                                          const std::optional<std::string>& declared, std::string_view stem) {
  auto listed = [&available](std::string_view wanted) -> std::optional<std::string> {
    const auto exact = std::find_if(available.begin(), available.end(),
                                    [wanted](const FileSystem::DirectoryEntry& entry) { return entry.name == wanted; });
    if (exact != available.end()) return exact->name;
    const auto equivalent = std::find_if(available.begin(), available.end(), [wanted](const FileSystem::DirectoryEntry& entry) {
      return Text::canonicallyEqual(entry.name, wanted);
    });
    if (equivalent != available.end()) return equivalent->name;
    return std::nullopt;
  };
  if (declared) {
    if (std::optional<std::string> found = listed(*declared)) return found;
  }
  if (std::optional<std::string> found = listed(stem)) return found;
  if (available.size() == 1) return available.front().name;
  return std::nullopt;
}

// The architectures in the executable's header; no value, and a problem, when it cannot be
// read or is no Mach-O file.
std::optional<std::vector<Arch>> readArchitectures(const FileSystem::OpenFolder& folder,
                                                   const std::vector<FileSystem::DirectoryEntry>& entries,
                                                   const std::string& executable, FirstProblem& problem) {
  const auto chosen = std::find_if(entries.begin(), entries.end(),
                                   [&executable](const FileSystem::DirectoryEntry& entry) { return entry.name == executable; });
  // FIFOs, devices and sockets are never opened: reading one could block or disturb it.
  const bool isSpecialFile = chosen != entries.end() && chosen->type == FileSystem::EntryType::other;
  // Opened from the folder just listed: its path is not walked a second time.
  std::array<std::uint8_t, MachO::headerBytes> buffer;
  const Expected<std::span<const std::uint8_t>> header =
      isSpecialFile ? Expected<std::span<const std::uint8_t>>(SystemError{EINVAL})
                    : FileSystem::readFileStart(folder, executable, buffer);
  if (!header) {
    problem.note(executable + " could not be read");
    return std::nullopt;
  }
  std::optional<std::vector<Arch>> archs = MachO::architectures(*header);
  if (!archs) problem.note(executable + " is not a Mach-O binary");
  return archs;
}

// CFBundleName when it holds more than spaces and tabs, else the bundle's file name stem.
std::string displayName(const PlistDictionary* info, std::string_view stem) {
  if (info != nullptr) {
    if (const std::optional<std::string_view> bundleName = info->string("CFBundleName")) {
      const std::string_view trimmed = Text::trimmingSpacesAndTabs(*bundleName);
      if (!trimmed.empty()) return std::string(trimmed);
    }
  }
  return std::string(stem);
}

// CFBundleShortVersionString when it holds more than spaces and tabs, else the first piece
// of CFBundleVersion between commas.
std::optional<std::string> version(const PlistDictionary* info) {
  if (info == nullptr) return std::nullopt;
  if (const std::optional<std::string_view> shortVersion = info->string("CFBundleShortVersionString")) {
    const std::string_view trimmed = Text::trimmingSpacesAndTabs(*shortVersion);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  const std::optional<std::string_view> buildVersion = info->string("CFBundleVersion");
  if (!buildVersion) return std::nullopt;
  const std::string_view trimmed = Text::trimmingSpacesAndTabs(*buildVersion);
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

Plugin inspectAt(const FileSystem::OpenFolder* folder, const std::string& bundle, PluginFormat format) {
  const std::string path(FileSystem::withoutTrailingSlashes(bundle));
  const std::string bundleName(FileSystem::lastComponent(path));
  const std::string_view stem = FileSystem::stem(bundleName);
  const BundleFiles files{.folder = folder, .path = path, .name = bundleName};
  FirstProblem problem;

  const std::optional<PlistDictionary> info = readInfo(files, problem);
  const PlistDictionary* infoDictionary = info ? &*info : nullptr;

  // Kept open until the executable is read from it.
  const FileSystem::OpenFolder executablesFolder = files.openExecutablesFolder();
  const std::vector<FileSystem::DirectoryEntry> candidates = executableCandidates(executablesFolder);
  const std::optional<std::string> executable =
      pickExecutable(candidates, presentString(infoDictionary, "CFBundleExecutable"), stem);
  std::optional<std::vector<Arch>> archs;
  if (executable) {
    archs = readArchitectures(executablesFolder, candidates, *executable, problem);
  } else {
    problem.note(std::string(noExecutableProblem));
  }

  const Verdict verdict = MachO::verdict(archs);
  return Plugin{
      .path = path,
      .bundleName = bundleName,
      .name = displayName(infoDictionary, stem),
      .format = format,
      .vendor = Vendor::from(infoDictionary),
      .version = version(infoDictionary),
      .identifier = presentString(infoDictionary, "CFBundleIdentifier"),
      .executable = executable,
      .archs = std::move(archs),
      .verdict = verdict,
      .problem = problem.take(),
  };
}

} // namespace

Plugin inspect(const std::string& bundle, PluginFormat format) { return inspectAt(nullptr, bundle, format); }

Plugin inspect(const FileSystem::OpenFolder& folder, const std::string& bundle, PluginFormat format) {
  return inspectAt(&folder, bundle, format);
}

} // namespace orvane::scanner
