#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvane::FileSystem {

/// Which file a path reaches: two paths reach the same folder or bundle when their device and
/// inode agree, whatever links or overlapping folders lie on the way.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

/// The identity of what `path` reaches, symbolic links followed; no value when it cannot be
/// looked up.
std::optional<FileIdentity> identityOf(const std::string& path);

} // namespace orvane::FileSystem

template <> struct std::hash<orvane::FileSystem::FileIdentity> {
  std::size_t operator()(const orvane::FileSystem::FileIdentity& identity) const noexcept {
    return std::hash<std::uint64_t>{}(identity.inode * 0x9E3779B97F4A7C15ULL ^ identity.device);
  }
};
