#include "Report/DisplayPath.h"

#include "FileSystem/HomeDirectory.h"
#include "Text/Unicode.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orvane::DisplayPath {

std::string abbreviatingHome(const std::string& path) { return abbreviatingHome(path, FileSystem::homeDirectory()); }

std::string abbreviatingHome(const std::string& path, const std::string& home) {
  if (home.empty()) return path;
  // Normalisation never adds, removes or moves a "/", so the only prefix of the path that can
  // be equivalent to the home folder is the one holding as many slashes as it.
  const auto homeSlashes = static_cast<std::size_t>(std::count(home.begin(), home.end(), '/'));
  std::size_t end = std::string::npos;
  std::size_t from = 0;
  for (std::size_t seen = 0; seen <= homeSlashes; ++seen) {
    end = path.find('/', from);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  const std::string_view prefix = std::string_view(path).substr(0, end);
  // Bytes that are not UTF-8 would all read as U+FFFD and so falsely match each other.
  const bool isSameFolder = prefix == home || (Text::isValidUtf8(prefix) && Text::isValidUtf8(home) &&
                                               Text::canonicallyEqual(prefix, home));
  if (!isSameFolder) return path;
  if (end == std::string::npos) return "~";
  return "~" + path.substr(end);
}

} // namespace orvane::DisplayPath
