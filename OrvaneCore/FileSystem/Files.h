#pragma once

#include "FileSystem/DirectoryListing.h"
#include "Support/Expected.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Read-only access to files. Nothing here ever writes, and nothing blocks on a FIFO or a
// device: only regular files are read. Folders are listed by DirectoryListing.h.
namespace orvane::FileSystem {

/// True when something exists at `path`, following symbolic links.
bool exists(const std::string& path);

/// True when `path` is a directory, following symbolic links.
bool isDirectory(const std::string& path);

/// The whole content of the regular file at `path` (symbolic links followed). Fails with the
/// errno of the failing call; with EISDIR or EINVAL for something that is not a regular file;
/// with EFBIG when the file is larger than `maxBytes`.
Expected<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::size_t maxBytes);

/// As above, into `buffer`, which is kept for the next file: the bytes given are the first ones
/// of `buffer`, valid until it is used again. Reading many small files this way allocates
/// nothing per file.
Expected<std::span<const std::uint8_t>> readWholeFile(const std::string& path, std::size_t maxBytes,
                                                      std::vector<std::uint8_t>& buffer);

/// As above, for the entry `name` of the open `folder`, looked up from the folder itself rather
/// than along its whole path; as the folder's path, a slash and `name` would give (see
/// readFileStart below).
Expected<std::span<const std::uint8_t>> readWholeFile(const OpenFolder& folder, const std::string& name, std::size_t maxBytes,
                                                      std::vector<std::uint8_t>& buffer);

/// Up to `count` bytes from the start of the regular file at `path`. A shorter file gives fewer
/// bytes and an empty file none; failures are as for readWholeFile.
Expected<std::vector<std::uint8_t>> readFileStart(const std::string& path, std::size_t count);

/// Up to `buffer.size()` bytes from the start of the file into `buffer`; the bytes given are its
/// first ones. Failures are as for readWholeFile.
Expected<std::span<const std::uint8_t>> readFileStart(const std::string& path, std::span<std::uint8_t> buffer);

/// As above, for the entry `name` of the open `folder`, looked up from the folder itself rather
/// than along its whole path. Gives what the folder's path, a slash and `name` would give,
/// ENAMETOOLONG for a path past the system's limit included; the folder's own errno when it is
/// not open.
Expected<std::span<const std::uint8_t>> readFileStart(const OpenFolder& folder, const std::string& name,
                                                      std::span<std::uint8_t> buffer);

/// The errno as a short lower-case reason ("permission denied", "not a directory", …).
std::string reasonText(int errorCode);

} // namespace orvane::FileSystem
