#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>

// The files and folders the kernel has looked up, by FUSE node id: the index + 1, the source
// folder being node 1. The tree is read-only and small enough to keep every node for the
// mount's life, so the kernel's "forget" changes nothing here.
class NodeTable {
public:
  explicit NodeTable(const struct stat& root) {
    paths_.emplace_back(".");
    ids_.emplace(std::pair(root.st_dev, root.st_ino), 1);
  }

  /// The node's path relative to the source folder; empty for an unknown node.
  std::string path(std::uint64_t node) const {
    const std::shared_lock guard(lock_);
    return node >= 1 && node <= paths_.size() ? paths_[node - 1] : std::string();
  }

  /// The node of the file `info` describes, found at `path`; one node per device and inode.
  std::uint64_t nodeFor(const struct stat& info, const std::string& path) {
    const std::pair key(info.st_dev, info.st_ino);
    {
      const std::shared_lock guard(lock_);
      if (const auto found = ids_.find(key); found != ids_.end()) return found->second;
    }
    const std::unique_lock guard(lock_);
    const auto [at, isNew] = ids_.emplace(key, paths_.size() + 1);
    if (isNew) paths_.push_back(path);
    return at->second;
  }

private:
  mutable std::shared_mutex lock_;
  std::deque<std::string> paths_;
  std::map<std::pair<dev_t, ino_t>, std::uint64_t> ids_;
};
