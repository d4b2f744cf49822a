#pragma once

#include <string>

namespace orvane::DisplayPath {

/// "~" for the home folder itself, "~/…" for paths inside it, any other path unchanged.
/// Uses the home folder of the running process.
std::string abbreviatingHome(const std::string& path);

/// The same with a given home folder.
std::string abbreviatingHome(const std::string& path, const std::string& home);

} // namespace orvane::DisplayPath
