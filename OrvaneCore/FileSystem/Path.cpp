/*
 * Takes paths and file names apart as views into the caller's text, valid only as long as that
 * text is, and joins them into a new string whose size is worked out first.
 */
#include "FileSystem/Path.h"

namespace orvane::FileSystem {

std::string_view withoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string_view lastComponent(std::string_view path) {
  path = withoutTrailingSlashes(path);
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view stem(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

std::optional<std::string_view> extension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // A name ending in a dot gives an empty extension, which differs from no value.
  return fileName.substr(dot + 1);
}

std::size_t joinedLength(std::string_view folder, std::string_view name) {
  // An empty folder also gets a slash, as in joined: "" with "b" gives 2, "/a" with "b" gives 4.
  return folder.size() + (folder.empty() || folder.back() != '/' ? 1 : 0) + name.size();
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(joinedLength(folder, name));
  path += folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

} // namespace orvane::FileSystem
