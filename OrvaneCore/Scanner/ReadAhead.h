#pragma once

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/FileIdentity.h"
#include "Records/Plugin.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace orvane::scanner {

/// Lists a scan's folders and inspects its bundles on many threads at once, ahead of the one
/// caller that walks the results in order. On a USB disk or a network share every file-system
/// call waits a millisecond or more, so many calls are kept in flight; the caller still takes
/// one folder and one bundle after the other, in walk order, and decides what each means.
///
/// Folders found are listed first, as soon as a thread is free (a listing is cheap and tells
/// how many bundles there are); bundles are inspected in walk order (depth first, each folder's
/// entries in listing order), just ahead of the caller. Only a window of inspected records
/// waits for the caller at any time: a large tree is not held twice, once here and once in the
/// outcome. What the caller waits for and no thread has started, it does itself; while a thread
/// is still at it, the caller does the next task that no thread has started rather than wait.
/// Each folder is listed once, under the first path that reaches it: a folder reached again
/// (the same device and inode) is not read again and points to the first. Once the scan is
/// cancelled, bundles are no longer inspected; folders still are, as the walk goes on.
class ReadAhead {
public:
  struct Folder;
  struct Bundle;

  /// A place in walk order: the index of a root, then of each entry on the way down. Compared
  /// element by element, a folder comes before its entries and they before its next sibling.
  using WalkPlace = std::vector<std::uint32_t>;

  /// An entry of a listed folder that the walk takes: a folder to enter, a plugin bundle, or,
  /// with neither, an entry that could not be read: its path is too long (ENAMETOOLONG), or
  /// what it is could not be looked up.
  struct Child {
    std::string name;
    Folder* folder = nullptr;
    Bundle* bundle = nullptr;
    int errorCode = 0;
  };

  /// A folder to list. Read its fields only after `wait`.
  struct Folder {
    std::string path;
    WalkPlace place;
    std::atomic<bool> isStarted{false};
    int errorCode = 0;                                ///< the errno when it could not be listed
    std::optional<FileSystem::FileIdentity> identity; ///< looked up even when it could not be listed
    Folder* listedAs = nullptr;                       ///< the same folder, reached first under another path
    std::vector<Child> children;                      ///< hidden entries, links and files left out; in listing order
    std::atomic<bool> isDone{false};
  };

  /// A bundle to inspect. Read its fields only after `take`. There is one for every bundle of
  /// the tree, so it holds no path of its own: its folder's path and its name make it.
  struct Bundle {
    const Folder* parent = nullptr;        ///< the listed folder it is an entry of; null for a root
    const std::string* rootPath = nullptr; ///< a root's path
    std::uint32_t entry = 0;               ///< its index among the parent's children
    PluginFormat format = PluginFormat::vst2;
    std::optional<FileSystem::FileIdentity> identity;
    /// Null when the scan was cancelled before it was inspected. Held apart, so that a bundle
    /// taken and moved out of costs a few bytes, not a whole record, until the scan ends.
    std::unique_ptr<Plugin> plugin;
    std::atomic<bool> isStarted{false};
    std::atomic<bool> isDone{false};
  };

  /// Keeps up to `processorThreads` threads at work besides the caller (one fewer than the
  /// processors on a small machine, as the caller inspects too), and up to `callsInFlight` while
  /// the calls wait on the disk; stops inspecting once `isCancelled` is set.
  explicit ReadAhead(const std::atomic<bool>& isCancelled, std::size_t callsInFlight = defaultCallsInFlight);

  /// Threads finish the call they are in; work not started is dropped.
  ~ReadAhead();

  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  /// Queues the listing of a root folder, after the roots queued before it.
  Folder& listRoot(std::string path);

  /// Queues the inspection of a root that is itself a bundle, after the roots queued before it.
  Bundle& inspectRoot(std::string path, PluginFormat format);

  /// Waits until the folder is listed (or could not be).
  Folder& wait(Folder& folder);

  /// The bundles found so far, and whether every folder has been listed, so that no more
  /// will be. A hint for the caller's storage.
  struct Found {
    std::size_t bundles = 0;
    bool isFinal = false;
  };
  Found bundlesFound();

  /// Waits until the bundle is inspected and hands over its record: null when it was passed
  /// over after a cancel. Each bundle is taken once.
  std::unique_ptr<Plugin> take(Bundle& bundle);

  /// Calls in flight on a slow mount: each waits on the disk, not on a processor.
  static constexpr std::size_t defaultCallsInFlight = 32;

  /// Threads besides the caller while no call waits. The threads of one process share the
  /// kernel's path lookups and memory: past this each thread more costs more processor time
  /// than it saves in wall time (50,000 bundles: 4 threads 1.31 s of processor time and
  /// 0.34 s, 6 threads 1.36 s and 0.28 s), and each thread's allocation cache costs memory.
  static constexpr std::size_t processorThreads = 4;

  /// Records inspected (or being inspected) and not yet taken: far more than the calls in
  /// flight, a few hundred kilobytes.
  static constexpr std::size_t recordWindow = 1024;

private:
  // The task's place in walk order is `*above` followed by `last`: tasks hold no place of
  // their own, as there may be one for every bundle of a large tree.
  struct Task {
    const WalkPlace* above = nullptr;
    std::uint32_t last = 0;
    Folder* folder = nullptr;
    Bundle* bundle = nullptr;
  };

  // Folders are listed first, so that the caller soon knows how many bundles there are; then
  // bundles are inspected in walk order, the one furthest on last.
  struct IsLater {
    bool operator()(const Task& a, const Task& b) const {
      const bool isFolderA = a.folder != nullptr;
      const bool isFolderB = b.folder != nullptr;
      if (isFolderA != isFolderB) return isFolderB;
      return isBefore(b, a);
    }
  };
  static bool isBefore(const Task& a, const Task& b);

  void work();
  void claim(std::vector<Task>& batch);
  bool helpWithNext();
  // Whether a task waited on the disk, and how many tasks that answer stands for; a weight of
  // 0 when it was not measured.
  struct Waited {
    bool didWait = false;
    std::size_t weight = 1;
  };

  // The folder a thread inspected its last bundle in, kept open while its next bundle lies in
  // the same folder: their files are looked up from it rather than along its path each time.
  // One for each thread, the caller's included.
  class OpenParent {
  public:
    /// The open `folder`; null when it cannot be opened (the bundle's path is used instead).
    const FileSystem::OpenFolder* of(const Folder& folder);

  private:
    const Folder* folder_ = nullptr;
    std::optional<FileSystem::OpenFolder> open_;
  };

  Waited run(const Task& task, OpenParent& parent);
  void waitFor(std::atomic<bool>& isStarted, std::atomic<bool>& isDone, const Task& own);
  void release();
  bool list(Folder& folder);
  Waited inspect(Bundle& bundle, OpenParent& parent);
  bool canStartNext() const;
  void queue(std::vector<Task> tasks);
  void addWorkersAsNeeded();
  void noteTask(Waited waited);
  static std::atomic<bool>& startedOf(const Task& task);
  void finish(std::atomic<bool>& isDone);

  const std::atomic<bool>& isCancelled_;
  const std::size_t maxWorkers_;
  const std::size_t processorWorkers_;

  // Inspections claimed or started and not taken; at most recordWindow to claim one. Apart from
  // the lock, so that the caller's take does not contend with the threads for it.
  std::atomic<std::size_t> heldRecords_{0};
  // What the caller sleeps on, if anything: the other tasks' ends wake no one.
  std::atomic<const std::atomic<bool>*> callerWaitsOn_{nullptr};
  // Set under the lock; read without it too, by threads between the tasks they claimed.
  std::atomic<bool> isStopping_{false};
  OpenParent callersParent_; // used by the caller alone

  std::mutex lock_; // guards everything below
  std::condition_variable wake_;
  std::priority_queue<Task, std::vector<Task>, IsLater> tasks_;
  std::uint32_t roots_ = 0;
  std::size_t foldersToList_ = 0; // queued or being listed
  std::size_t idleWorkers_ = 0;   // waiting for a task
  std::deque<Folder> folders_; // never moves an element: the tasks and children point into it
  std::deque<Bundle> bundles_;
  std::deque<std::string> rootPaths_; // of the roots that are bundles
  std::unordered_map<FileSystem::FileIdentity, Folder*> listedFolders_;
  std::size_t busyWorkers_ = 0;
  std::size_t recentTasks_ = 0;       // the last few hundred tasks, and of those
  std::size_t recentTasksWaited_ = 0; // the ones that waited on the disk
  std::vector<std::jthread> workers_;
};

} // namespace orvane::scanner
