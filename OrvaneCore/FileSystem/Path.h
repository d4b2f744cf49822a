#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Paths as the bytes they are: pure text operations, no file system access and no
// normalisation beyond what each function says.
namespace orvane::FileSystem {

/// `path` without its trailing slashes; "/" stays "/".
std::string_view withoutTrailingSlashes(std::string_view path);

/// The last component of `path`, trailing slashes ignored: "Demo.vst3" for "/a/Demo.vst3/",
/// "" for "/", the whole text for a path without a slash.
std::string_view lastComponent(std::string_view path);

/// A file name up to its last dot ("Demo" for "Demo.vst3"); the whole name when it has none.
std::string_view stem(std::string_view fileName);

/// A file name after its last dot, the dot left out ("vst3" for "Demo.vst3"); no value when
/// the name has no dot.
std::optional<std::string_view> extension(std::string_view fileName);

/// `folder`, a "/" unless it already ends in one, and `name`.
std::string joined(std::string_view folder, std::string_view name);

/// The length of `joined(folder, name)`, without making it.
std::size_t joinedLength(std::string_view folder, std::string_view name);

} // namespace orvane::FileSystem
