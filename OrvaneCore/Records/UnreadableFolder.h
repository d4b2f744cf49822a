#pragma once

#include <string>

namespace orvane {

/// Something below a scan root that the scan could not read: a folder that could not be
/// listed, or a folder or bundle whose path is longer than the system allows. Its plugins, if
/// any, are missing from the outcome.
struct UnreadableFolder {
  std::string path;  ///< as reached from `root`
  std::string root;  ///< the path of the scan root it was reached from, as given
  int errorCode = 0; ///< the errno of the failure; ENAMETOOLONG for a path too long

  bool operator==(const UnreadableFolder&) const = default;
};

/// Why it could not be read, as a short lower-case text: "permission denied", "path too long", …
std::string reasonText(const UnreadableFolder& folder);

} // namespace orvane
