#pragma once

#include "FileSystem/DirectoryListing.h"

#include <string>
#include <vector>

// Small helpers shared by the volume functions.
namespace orvane::MacVolume {

/// `path` without trailing slashes: "/" and "" give "", so that "/" + a name joins cleanly.
std::string withoutTrailingSlashes(std::string path);

/// The names of the entries of `folder` (listed as `entries`) that are folders themselves, not
/// symbolic links to one, in byte order. Entries the listing could not type are looked at
/// without following them.
std::vector<std::string> folderNames(const std::string& folder, const std::vector<FileSystem::DirectoryEntry>& entries);

} // namespace orvane::MacVolume
