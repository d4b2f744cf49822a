/*
 * Resolves the requested sources into the list of roots to scan, checking the disk as it goes.
 * Each source appends to one shared plan, and the first that fails discards the plan and returns
 * its error.
 */
#include "CLI/ScanPlan.h"

#include "FileSystem/Files.h"
#include "MacVolume/StandardFolders.h"

#include <cerrno>

namespace orvane::CLI {

namespace {

std::optional<UsageError> addVolume(const std::string& volume, ScanPlan& plan) {
  const Expected<MacVolume::VolumeFolders> found = MacVolume::standardFolders(volume);
  // ENOTDIR alone has its own wording; every other error code is told as a missing volume.
  if (!found) return UsageError{volume + (found.error().code == ENOTDIR ? " is not a folder" : " does not exist")};
  for (std::size_t i = 0; i < found->folders.size(); ++i) {
    const MacVolume::StandardFolder& folder = found->folders[i];
    if (folder.presence != MacVolume::Presence::absent) {
      plan.roots.push_back({.path = folder.path, .isEnabled = true, .exists = true});
    }
    // The users' folders come right after the machine's.
    if (i == 0 && found->usersListingError != 0) {
      // Recorded even when the machine's folder is absent. With two roots planned earlier,
      // beforeRoot is 3 if that folder was added and 2 if not.
      plan.unlisted.push_back({.path = found->usersFolder, .errorCode = found->usersListingError, .beforeRoot = plan.roots.size()});
    }
  }
  return std::nullopt;
}

} // namespace

std::variant<ScanPlan, UsageError> planScan(const std::vector<ScanSource>& sources, const std::string& home) {
  ScanPlan plan;
  // The defaults stand in only when nothing was named; they are not added to named sources.
  if (sources.empty()) {
    plan.roots = ScanRoot::defaults(home);
    return plan;
  }
  for (const ScanSource& source : sources) {
    if (source.kind == ScanSource::Kind::volume) {
      if (std::optional<UsageError> error = addVolume(source.path, plan)) return *error;
      continue;
    }
    if (!FileSystem::exists(source.path)) return UsageError{source.path + " does not exist"};
    plan.roots.push_back({.path = source.path, .isEnabled = true, .exists = true});
  }
  return plan;
}

} // namespace orvane::CLI
