#include "FileSystem/TreeWalk.h"

#include "FileSystem/Path.h"

#include <vector>

namespace orvane::FileSystem {

namespace {

// A folder being walked: its listing is read whole and the folder closed at once, so that the
// depth of a tree never costs open file descriptors.
struct Frame {
  std::string path;
  std::vector<DirectoryEntry> entries;
  std::size_t next = 0;
};

EntryType resolvedType(const std::string& path, EntryType listed) {
  if (listed != EntryType::unknown) return listed;
  const Expected<EntryType> found = entryTypeAt(path);
  return found ? *found : EntryType::unknown;
}

} // namespace

bool walkTree(const std::string& root, const WalkVisitor& visit) {
  Expected<std::vector<DirectoryEntry>> rootListing = listDirectory(root);
  if (!rootListing) return false;
  std::vector<Frame> stack;
  stack.push_back({root, std::move(*rootListing), 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    const DirectoryEntry& entry = frame.entries[frame.next++];
    if (entry.name.empty() || entry.name[0] == '.') continue;
    std::string path = joined(frame.path, entry.name);
    const EntryType type = resolvedType(path, entry.type);
    if (type == EntryType::unknown) continue;
    const bool shouldEnter = visit(WalkEntry{path, entry.name, type});
    if (!shouldEnter || type != EntryType::directory) continue;
    Expected<std::vector<DirectoryEntry>> listing = listDirectory(path);
    if (!listing) continue;
    // `frame` may dangle after the push; nothing below uses it.
    stack.push_back({std::move(path), std::move(*listing), 0});
  }
  return true;
}

} // namespace orvane::FileSystem
