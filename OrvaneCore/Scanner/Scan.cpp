#include "Scanner/Scan.h"

#include "FileSystem/Path.h"
#include "Platform/FreeMemory.h"
#include "Scanner/Discovery.h"
#include "Scanner/DisplayOrder.h"
#include "Scanner/ReadAhead.h"
#include "Scanner/Siblings.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

namespace orvane::scanner {

namespace {

using FileSystem::FileIdentity;

// A root as queued: a folder to walk, or a root that is itself a bundle.
struct QueuedRoot {
  const ScanRoot& root;
  ReadAhead::Folder* folder = nullptr;
  ReadAhead::Bundle* bundle = nullptr;
};

// Takes what the read-ahead found in walk order: depth first, each folder's entries in listing
// order, the roots in the order given. Here alone it is decided what is new, what was read
// already, what is unreadable and what is reported, so the outcome does not depend on which
// thread got where first.
class InOrderWalk {
public:
  InOrderWalk(ReadAhead& readAhead, ScanOutcome& outcome, const Scan& scan, const Scan::ProgressCallback& onProgress,
              const std::function<void(const std::string&)>& noteFolder)
      : readAhead_(readAhead), outcome_(outcome), scan_(scan), onProgress_(onProgress), noteFolder_(noteFolder) {}

  void walk(const QueuedRoot& queued) {
    if (queued.bundle != nullptr) {
      noteFolder_(queued.root.path);
      take(*queued.bundle, std::string(FileSystem::withoutTrailingSlashes(queued.root.path)));
      return;
    }
    noteFolder_(queued.root.path);
    ReadAhead::Folder& root = readAhead_.wait(*queued.folder);
    if (!isFirstVisit(root.identity, seenFolders_)) return;
    ReadAhead::Folder& listed = listing(root);
    if (listed.errorCode != 0) {
      outcome_.unreadableRoots.push_back(queued.root.path);
      return;
    }
    walkBelow(listed, queued.root.path);
  }

private:
  struct Frame {
    ReadAhead::Folder* listed; // whose children are walked
    std::string path;
    std::size_t next = 0;
  };

  // An unknown identity can be compared with nothing, so it is always new.
  static bool isFirstVisit(const std::optional<FileIdentity>& identity, std::unordered_set<FileIdentity>& seen) {
    return !identity || seen.insert(*identity).second;
  }

  // The folder whose entries stand for `folder`: itself, or the same folder listed under
  // another path.
  ReadAhead::Folder& listing(ReadAhead::Folder& folder) {
    return folder.listedAs != nullptr ? readAhead_.wait(*folder.listedAs) : folder;
  }

  void walkBelow(ReadAhead::Folder& top, const std::string& rootPath) {
    std::vector<Frame> stack;
    stack.push_back({&top, rootPath});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      std::vector<ReadAhead::Child>& children = frame.listed->children;
      if (frame.next == children.size()) {
        // A folder is walked once (any other path to it is not a first visit), so its
        // entries are done with: a large tree does not keep them all to the end. Each of its
        // bundles was inspected by now, or passed by after a cancel, when one may still be
        // reading its name.
        if (!scan_.isCancelled()) std::vector<ReadAhead::Child>().swap(children);
        stack.pop_back();
        if (!stack.empty()) noteFolder_(stack.back().path);
        continue;
      }
      const ReadAhead::Child& child = children[frame.next++];
      std::string path = FileSystem::joined(frame.path, child.name);
      if (child.bundle != nullptr) {
        take(*child.bundle, std::move(path));
        continue;
      }
      if (child.folder == nullptr) {
        outcome_.unreadableSubfolders.push_back({.path = std::move(path), .root = rootPath, .errorCode = child.errorCode});
        continue;
      }
      noteFolder_(path);
      ReadAhead::Folder& folder = readAhead_.wait(*child.folder);
      if (!isFirstVisit(folder.identity, seenFolders_)) {
        noteFolder_(frame.path);
        continue;
      }
      ReadAhead::Folder& listed = listing(folder);
      if (listed.errorCode != 0) {
        outcome_.unreadableSubfolders.push_back({.path = std::move(path), .root = rootPath, .errorCode = listed.errorCode});
        noteFolder_(frame.path);
        continue;
      }
      // `frame` may dangle after the push; nothing below uses it.
      stack.push_back({&listed, std::move(path)});
    }
  }

  void take(ReadAhead::Bundle& found, std::string path) {
    // Cancellation is checked before each bundle, as if it were inspected only now.
    if (scan_.isCancelled()) return;
    const std::unique_ptr<Plugin> inspected = readAhead_.take(found);
    if (!inspected || !isFirstVisit(found.identity, seenBundles_)) return;
    makeRoomForOne();
    // Moved, not copied: a copy costs an allocation per string and frees the originals on
    // another thread than the one that made them, for no less memory at the peak.
    Plugin& plugin = outcome_.plugins.emplace_back(std::move(*inspected));
    // The same bundle under the path this root reaches it by (the name is the same).
    plugin.path = std::move(path);
    ++inspected_;
    if (onProgress_) onProgress_(ScanProgress{.found = inspected_, .inspected = inspected_, .current = plugin.bundleName});
  }

  // The records are the bulk of a large scan's memory, and a list that doubles holds them up
  // to twice over while it moves them. The read-ahead lists every folder first and most often
  // has done so long before the walk has taken many bundles: from then on the list is as long
  // as the bundles found, and grows no more.
  void makeRoomForOne() {
    std::vector<Plugin>& plugins = outcome_.plugins;
    const std::size_t size = plugins.size();
    if (size < plugins.capacity()) return;
    const ReadAhead::Found found = readAhead_.bundlesFound();
    plugins.reserve(found.isFinal && found.bundles > size ? found.bundles : std::max<std::size_t>(size * 2, 16));
  }

  ReadAhead& readAhead_;
  ScanOutcome& outcome_;
  const Scan& scan_;
  const Scan::ProgressCallback& onProgress_;
  const std::function<void(const std::string&)>& noteFolder_;
  std::unordered_set<FileIdentity> seenFolders_;
  std::unordered_set<FileIdentity> seenBundles_;
  std::int64_t inspected_ = 0;
};

} // namespace

ScanOutcome Scan::run(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ScanOutcome outcome;
  outcome.roots = roots;
  const std::function<void(const std::string&)> noteFolder = [this](const std::string& path) {
    const std::lock_guard guard(folderLock_);
    folderBeingRead_ = path;
  };

  {
    ReadAhead readAhead(isCancelled_);
    // Every root is queued at once, so reading goes on below later roots while earlier ones
    // are taken in.
    std::vector<QueuedRoot> queued;
    for (const ScanRoot& root : roots) {
      if (!root.isEnabled || !root.exists) continue;
      if (const std::optional<PluginFormat> format = bundleFormatOfFolder(root.path)) {
        queued.push_back({.root = root, .bundle = &readAhead.inspectRoot(std::string(FileSystem::withoutTrailingSlashes(root.path)), *format)});
      } else {
        queued.push_back({.root = root, .folder = &readAhead.listRoot(root.path)});
      }
    }
    InOrderWalk walk(readAhead, outcome, *this, onProgress, noteFolder);
    for (const QueuedRoot& root : queued) walk.walk(root);
  }
  noteFolder("");
  // The read-ahead's threads are gone; what they held (the listings, the bundles' state, the
  // parsers' buffers) is free but would stay counted while the records are linked and sorted.
  FreeMemory::returnToSystem();

  attachSiblings(outcome.plugins);
  sortIntoDisplayOrder(outcome.plugins);
  outcome.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

std::string Scan::folderBeingRead() const {
  const std::lock_guard guard(folderLock_);
  return folderBeingRead_;
}

} // namespace orvane::scanner
