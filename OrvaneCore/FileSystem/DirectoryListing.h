#pragma once

#include "Support/Expected.h"

#include <string>
#include <vector>

// Listing one folder. The interface is the same everywhere; each system has its own
// implementation in its platform folder (Linux/), chosen by the build.
namespace orvane::FileSystem {

/// What a folder listing says of an entry without following it.
enum class EntryType { file, directory, symbolicLink, other, unknown };

struct DirectoryEntry {
  std::string name;
  EntryType type = EntryType::unknown;
};

/// The entries of one folder (not recursive, hidden entries included, "." and ".." left out),
/// in the order the file system gives them. `unknown` where the listing does not say.
Expected<std::vector<DirectoryEntry>> listDirectory(const std::string& path);

/// 0 when the names of the folder's entries can be listed, else the errno of the failure.
int listingError(const std::string& path);

} // namespace orvane::FileSystem
