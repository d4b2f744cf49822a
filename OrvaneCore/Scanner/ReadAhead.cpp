#include "Scanner/ReadAhead.h"

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Path.h"
#include "Scanner/Discovery.h"
#include "Scanner/Inspection.h"

#include <climits>
#include <system_error>
#include <string_view>

namespace orvane::scanner {

namespace {

// Paths of this length or longer are refused by every call that takes a path.
constexpr std::size_t pathLimit = PATH_MAX;

// The longest path that inspection opens inside a bundle; "Contents/MacOS" is shorter.
constexpr std::string_view longestInnerPath = "/Contents/Info.plist";

struct ChildPlan {
  std::string name;
  std::string path;
  std::optional<PluginFormat> format; // a bundle when present
  bool isTooLong = false;
};

// What the walk makes of one listed entry: nothing (hidden entries, links, files, entries
// that vanished), a folder to enter, a bundle, or an entry too long to be read.
std::optional<ChildPlan> planFor(const std::string& folder, const FileSystem::DirectoryEntry& entry) {
  if (entry.name.empty() || entry.name[0] == '.') return std::nullopt;
  if (entry.type != FileSystem::EntryType::directory && entry.type != FileSystem::EntryType::unknown) return std::nullopt;
  ChildPlan plan{.name = entry.name, .path = FileSystem::joined(folder, entry.name), .format = bundleFormat(entry.name)};
  const std::size_t needed = plan.path.size() + (plan.format ? longestInnerPath.size() : 0);
  if (needed >= pathLimit) {
    plan.isTooLong = true;
    return plan;
  }
  if (entry.type == FileSystem::EntryType::unknown && FileSystem::entryTypeAt(plan.path) != FileSystem::EntryType::directory) {
    return std::nullopt;
  }
  return plan;
}

} // namespace

ReadAhead::ReadAhead(const std::atomic<bool>& isCancelled, std::size_t callsInFlight)
    : isCancelled_(isCancelled), maxWorkers_(callsInFlight == 0 ? 1 : callsInFlight) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard guard(lock_);
    isStopping_ = true;
  }
  wake_.notify_all();
  for (std::jthread& worker : workers_) worker.join();
}

ReadAhead::Folder& ReadAhead::listRoot(std::string path) {
  std::unique_lock guard(lock_);
  Folder& folder = folders_.emplace_back();
  folder.path = std::move(path);
  guard.unlock();
  queue({Task{.folder = &folder}}, false);
  return folder;
}

ReadAhead::Bundle& ReadAhead::inspectRoot(std::string path, PluginFormat format) {
  std::unique_lock guard(lock_);
  Bundle& bundle = bundles_.emplace_back();
  bundle.path = std::move(path);
  bundle.format = format;
  guard.unlock();
  queue({Task{.bundle = &bundle}}, false);
  return bundle;
}

const ReadAhead::Folder& ReadAhead::wait(const Folder& folder) {
  waitFor(folder.isDone);
  return folder;
}

ReadAhead::Bundle& ReadAhead::wait(Bundle& bundle) {
  waitFor(bundle.isDone);
  return bundle;
}

void ReadAhead::waitFor(const std::atomic<bool>& isDone) {
  while (!isDone.load()) {
    std::optional<Task> own;
    {
      // Without a single thread (the system would start none) the caller does the work itself.
      const std::lock_guard guard(lock_);
      if (workers_.empty() && !tasks_.empty()) {
        own = tasks_.front();
        tasks_.pop_front();
      }
    }
    if (own) {
      run(*own);
    } else {
      isDone.wait(false);
    }
  }
}

void ReadAhead::finish(std::atomic<bool>& isDone) {
  isDone.store(true);
  isDone.notify_all();
}

void ReadAhead::queue(std::vector<Task> tasks, bool isFirst) {
  if (tasks.empty()) return;
  {
    const std::lock_guard guard(lock_);
    // What a listing found goes first, in listing order: the work then runs depth first, in
    // about the order the walk takes it.
    if (isFirst) {
      tasks_.insert(tasks_.begin(), tasks.begin(), tasks.end());
    } else {
      tasks_.insert(tasks_.end(), tasks.begin(), tasks.end());
    }
    addWorkersAsNeeded();
  }
  wake_.notify_all();
}

void ReadAhead::addWorkersAsNeeded() {
  while (workers_.size() < maxWorkers_ && workers_.size() - busyWorkers_ < tasks_.size()) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      return; // the threads there are do the work; with none, the caller does (waitFor)
    }
  }
}

void ReadAhead::work() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return isStopping_ || !tasks_.empty(); });
    if (isStopping_) return;
    const Task task = tasks_.front();
    tasks_.pop_front();
    ++busyWorkers_;
    guard.unlock();
    run(task);
    guard.lock();
    --busyWorkers_;
  }
}

void ReadAhead::run(const Task& task) {
  if (task.folder != nullptr) {
    list(*task.folder);
  } else {
    inspect(*task.bundle);
  }
}

void ReadAhead::list(Folder& folder) {
  const FileSystem::OpenFolder open(folder.path);
  if (open.error() != 0) {
    folder.errorCode = open.error();
    // A folder that cannot be opened is still the same folder when reached again.
    folder.identity = FileSystem::identityOf(folder.path);
    return finish(folder.isDone);
  }
  folder.identity = open.identity();
  if (folder.identity) {
    const std::lock_guard guard(lock_);
    const auto [first, isNew] = listedFolders_.try_emplace(*folder.identity, &folder);
    if (!isNew) folder.listedAs = first->second;
  }
  if (folder.listedAs != nullptr) return finish(folder.isDone);

  const Expected<std::vector<FileSystem::DirectoryEntry>> entries = open.entries();
  if (!entries) {
    folder.errorCode = entries.error().code;
    return finish(folder.isDone);
  }
  std::vector<ChildPlan> plans;
  for (const FileSystem::DirectoryEntry& entry : *entries) {
    if (std::optional<ChildPlan> plan = planFor(folder.path, entry)) plans.push_back(std::move(*plan));
  }

  std::vector<Task> found;
  {
    const std::lock_guard guard(lock_);
    for (ChildPlan& plan : plans) {
      Child& child = folder.children.emplace_back(Child{.name = std::move(plan.name)});
      if (plan.isTooLong) continue;
      if (plan.format) {
        Bundle& bundle = bundles_.emplace_back();
        bundle.path = std::move(plan.path);
        bundle.format = *plan.format;
        child.bundle = &bundle;
        found.push_back({.bundle = &bundle});
      } else {
        Folder& subfolder = folders_.emplace_back();
        subfolder.path = std::move(plan.path);
        child.folder = &subfolder;
        found.push_back({.folder = &subfolder});
      }
    }
  }
  queue(std::move(found), true);
  finish(folder.isDone);
}

void ReadAhead::inspect(Bundle& bundle) {
  if (!isCancelled_.load()) {
    bundle.identity = FileSystem::identityOf(bundle.path);
    bundle.plugin = scanner::inspect(bundle.path, bundle.format);
  }
  finish(bundle.isDone);
}

} // namespace orvane::scanner
