#include "Scanner/ReadAhead.h"

#include "FileSystem/DescriptorTable.h"
#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Path.h"
#include "Platform/ThreadWaits.h"
#include "Scanner/Discovery.h"
#include "Scanner/Inspection.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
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
  int errorCode = 0;                  // it cannot be read when set
};

// What the walk makes of one listed entry: nothing (hidden entries, links, files, entries
// that vanished), a folder to enter, a bundle, or an entry that cannot be read.
std::optional<ChildPlan> planFor(const std::string& folder, FileSystem::DirectoryEntry& entry) {
  if (entry.name.empty() || entry.name[0] == '.') return std::nullopt;
  if (entry.type != FileSystem::EntryType::directory && entry.type != FileSystem::EntryType::unknown) return std::nullopt;
  ChildPlan plan;
  plan.format = bundleFormat(entry.name);
  const std::size_t needed = FileSystem::joinedLength(folder, entry.name) + (plan.format ? longestInnerPath.size() : 0);
  // A bundle keeps no path: it is built when the bundle is inspected.
  if (!plan.format || entry.type == FileSystem::EntryType::unknown) plan.path = FileSystem::joined(folder, entry.name);
  plan.name = std::move(entry.name);
  if (needed >= pathLimit) {
    plan.errorCode = ENAMETOOLONG;
    return plan;
  }
  if (entry.type == FileSystem::EntryType::unknown) {
    const Expected<FileSystem::EntryType> type = FileSystem::entryTypeAt(plan.path);
    if (!type) {
      // Gone since the listing: nothing to read. Anything else stands in the way of a folder.
      if (type.error().code == ENOENT) return std::nullopt;
      plan.errorCode = type.error().code;
      return plan;
    }
    if (*type != FileSystem::EntryType::directory) return std::nullopt;
  }
  return plan;
}

// Of this many bundles a thread inspects, one is measured for waits on the disk: a slow disk
// is still noticed within a few hundred bundles, and a warm cache pays two calls per sixteen.
constexpr std::size_t bundlesPerWaitSample = 16;

// Tasks a thread takes from the queue at once, one lock for all: a lock that every thread
// takes for each task ends in waits and wake-ups in the kernel.
constexpr std::size_t tasksPerClaim = 4;

// The place that a root's place follows.
const ReadAhead::WalkPlace noPlace;

} // namespace

ReadAhead::ReadAhead(const std::atomic<bool>& isCancelled, std::size_t callsInFlight)
    : isCancelled_(isCancelled), maxWorkers_(std::max<std::size_t>(callsInFlight, 1)),
      // The caller inspects too while it would wait, and so takes one processor.
      processorWorkers_(std::min({maxWorkers_, processorThreads, std::max<std::size_t>(2, std::thread::hardware_concurrency()) - 1})) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard guard(lock_);
    isStopping_.store(true);
  }
  wake_.notify_all();
  for (std::jthread& worker : workers_) worker.join();
}

ReadAhead::Folder& ReadAhead::listRoot(std::string path) {
  std::unique_lock guard(lock_);
  Folder& folder = folders_.emplace_back();
  folder.path = std::move(path);
  folder.place = {roots_};
  const Task task{.above = &noPlace, .last = roots_++, .folder = &folder};
  guard.unlock();
  queue({task});
  return folder;
}

ReadAhead::Bundle& ReadAhead::inspectRoot(std::string path, PluginFormat format) {
  std::unique_lock guard(lock_);
  Bundle& bundle = bundles_.emplace_back();
  bundle.rootPath = &rootPaths_.emplace_back(std::move(path));
  bundle.format = format;
  const Task task{.above = &noPlace, .last = roots_++, .bundle = &bundle};
  guard.unlock();
  queue({task});
  return bundle;
}

ReadAhead::Folder& ReadAhead::wait(Folder& folder) {
  waitFor(folder.isStarted, folder.isDone, Task{.folder = &folder});
  return folder;
}

std::unique_ptr<Plugin> ReadAhead::take(Bundle& bundle) {
  waitFor(bundle.isStarted, bundle.isDone, Task{.bundle = &bundle});
  std::unique_ptr<Plugin> plugin = std::move(bundle.plugin);
  if (plugin) release();
  return plugin;
}

ReadAhead::Found ReadAhead::bundlesFound() {
  const std::lock_guard guard(lock_);
  return Found{.bundles = bundles_.size(), .isFinal = foldersToList_ == 0};
}

void ReadAhead::waitFor(std::atomic<bool>& isStarted, std::atomic<bool>& isDone, const Task& own) {
  if (isDone.load()) return;
  // Not started: no thread is free for it, or it waits behind the window, or there are no
  // threads at all. The caller cannot go on without it, so it does it itself.
  if (!isStarted.exchange(true)) {
    if (own.bundle != nullptr) ++heldRecords_;
    run(own, callersParent_);
    return;
  }
  // A thread is at it. Sleeping until it is done would cost two switches of thread for each
  // bundle; the caller does the next task no thread has started instead, and looks again.
  while (!isDone.load()) {
    if (!helpWithNext()) break;
  }
  if (isDone.load()) return;
  callerWaitsOn_.store(&isDone);
  isDone.wait(false);
  callerWaitsOn_.store(nullptr);
}

bool ReadAhead::helpWithNext() {
  Task task;
  {
    const std::lock_guard guard(lock_);
    do {
      if (!canStartNext()) return false;
      task = tasks_.top();
      tasks_.pop();
    } while (startedOf(task).exchange(true));
    if (task.bundle != nullptr) ++heldRecords_;
  }
  run(task, callersParent_);
  return true;
}

void ReadAhead::release() {
  // Threads stopped at a full window go on when a quarter of it is free again, all at once:
  // waking one for each record taken would cost a wake-up per bundle.
  if (heldRecords_.fetch_sub(1) != recordWindow - recordWindow / 4) return;
  {
    // Taken and given back: a thread that saw a full window holds the lock until it sleeps, so
    // it sleeps by now, or it will see the room made.
    const std::lock_guard guard(lock_);
    if (idleWorkers_ == 0) return;
  }
  wake_.notify_all();
}

void ReadAhead::finish(std::atomic<bool>& isDone) {
  isDone.store(true);
  // Only the caller ever waits, on one task at a time; waking costs even when no one sleeps.
  if (callerWaitsOn_.load() == &isDone) isDone.notify_all();
}

std::atomic<bool>& ReadAhead::startedOf(const Task& task) {
  return task.folder != nullptr ? task.folder->isStarted : task.bundle->isStarted;
}

void ReadAhead::queue(std::vector<Task> tasks) {
  if (tasks.empty()) return;
  std::size_t toWake = 0;
  {
    const std::lock_guard guard(lock_);
    for (Task& task : tasks) {
      if (task.folder != nullptr) ++foldersToList_;
      tasks_.push(std::move(task));
    }
    addWorkersAsNeeded();
    // One waiting thread per task: waking them all for one task would only make them queue.
    // Busy threads look for the next task as they end theirs, and need no waking.
    toWake = std::min(tasks.size(), idleWorkers_);
  }
  for (std::size_t i = 0; i < toWake; ++i) wake_.notify_one();
}

bool ReadAhead::canStartNext() const {
  if (tasks_.empty()) return false;
  // Once cancelled, an inspection only passes the bundle over: it holds no record.
  return tasks_.top().folder != nullptr || heldRecords_.load() < recordWindow || isCancelled_.load();
}

void ReadAhead::addWorkersAsNeeded() {
  // A call that waits on the disk leaves its processor free: while calls wait, more of them go
  // out at once. Where they do not (a warm cache), threads beyond the processors only cost.
  const bool areCallsWaiting = recentTasksWaited_ * 4 > recentTasks_ && recentTasks_ > 0;
  const std::size_t limit = areCallsWaiting ? maxWorkers_ : processorWorkers_;
  while (workers_.size() < limit && workers_.size() - busyWorkers_ < tasks_.size()) {
    try {
      workers_.emplace_back([this] {
        FileSystem::useOwnDescriptorTable();
        work();
      });
    } catch (const std::system_error&) {
      return; // the threads there are do the work; with none, the caller does (waitFor)
    }
  }
}

void ReadAhead::work() {
  std::vector<Task> batch;
  std::array<Waited, tasksPerClaim> waits{};
  OpenParent parent;
  std::unique_lock guard(lock_);
  for (;;) {
    if (!isStopping_.load() && !canStartNext()) {
      ++idleWorkers_;
      wake_.wait(guard, [this] { return isStopping_.load() || canStartNext(); });
      --idleWorkers_;
    }
    if (isStopping_.load()) return;
    claim(batch);
    ++busyWorkers_;
    guard.unlock();
    std::size_t ran = 0;
    for (const Task& task : batch) {
      if (isStopping_.load()) break;
      // The caller may have done it already, and counted it in the window itself.
      if (startedOf(task).exchange(true)) {
        if (task.bundle != nullptr) release();
        continue;
      }
      waits[ran++] = run(task, parent);
    }
    guard.lock();
    --busyWorkers_;
    for (std::size_t i = 0; i < ran; ++i) noteTask(waits[i]);
  }
}

void ReadAhead::claim(std::vector<Task>& batch) {
  batch.clear();
  // A listing finds the tasks the others need: it goes alone.
  if (tasks_.top().folder != nullptr) {
    batch.push_back(tasks_.top());
    tasks_.pop();
    return;
  }
  // Enough left for the others: on a slow mount each of the batch's calls waits in turn.
  const std::size_t share = std::max<std::size_t>(1, tasks_.size() / (workers_.size() + 1));
  while (batch.size() < std::min(tasksPerClaim, share) && canStartNext()) {
    batch.push_back(tasks_.top());
    tasks_.pop();
    // Claimed, not started: the caller may still take it first, and then counts it itself.
    ++heldRecords_;
  }
}

void ReadAhead::noteTask(Waited waited) {
  recentTasks_ += waited.weight;
  if (waited.didWait) recentTasksWaited_ += waited.weight;
  // Recent tasks count most: a disk that turns out slow is noticed within a few hundred calls.
  if (recentTasks_ >= 256) {
    recentTasks_ /= 2;
    recentTasksWaited_ /= 2;
  }
  if (!tasks_.empty()) addWorkersAsNeeded();
}

bool ReadAhead::isBefore(const Task& a, const Task& b) {
  // Entries of one folder, most of a large tree's tasks: the last step alone decides.
  if (a.above == b.above) return a.last < b.last;
  const WalkPlace& aboveA = *a.above;
  const WalkPlace& aboveB = *b.above;
  const std::size_t lengthA = aboveA.size() + 1;
  const std::size_t lengthB = aboveB.size() + 1;
  for (std::size_t i = 0; i < std::min(lengthA, lengthB); ++i) {
    const std::uint32_t stepA = i < aboveA.size() ? aboveA[i] : a.last;
    const std::uint32_t stepB = i < aboveB.size() ? aboveB[i] : b.last;
    if (stepA != stepB) return stepA < stepB;
  }
  return lengthA < lengthB;
}

ReadAhead::Waited ReadAhead::run(const Task& task, OpenParent& parent) {
  if (task.bundle != nullptr) return inspect(*task.bundle, parent);
  const bool didWait = list(*task.folder);
  const std::lock_guard guard(lock_);
  --foldersToList_;
  return Waited{.didWait = didWait};
}

bool ReadAhead::list(Folder& folder) {
  std::uint64_t waits = ThreadWaits::voluntaryWaits();
  const FileSystem::OpenFolder open(folder.path);
  if (open.error() != 0) {
    folder.errorCode = open.error();
    // A folder that cannot be opened is still the same folder when reached again.
    folder.identity = FileSystem::identityOf(folder.path);
    finish(folder.isDone);
    return ThreadWaits::voluntaryWaits() != waits;
  }
  folder.identity = open.identity();
  bool didWait = ThreadWaits::voluntaryWaits() != waits;
  if (folder.identity) {
    const std::lock_guard guard(lock_);
    const auto [first, isNew] = listedFolders_.try_emplace(*folder.identity, &folder);
    if (!isNew) folder.listedAs = first->second;
  }
  if (folder.listedAs != nullptr) {
    finish(folder.isDone);
    return didWait;
  }

  waits = ThreadWaits::voluntaryWaits();
  Expected<std::vector<FileSystem::DirectoryEntry>> entries = open.entries();
  didWait = didWait || ThreadWaits::voluntaryWaits() != waits;
  if (!entries) {
    folder.errorCode = entries.error().code;
    finish(folder.isDone);
    return didWait;
  }
  std::vector<ChildPlan> plans;
  for (FileSystem::DirectoryEntry& entry : *entries) {
    if (std::optional<ChildPlan> plan = planFor(folder.path, entry)) plans.push_back(std::move(*plan));
  }

  std::vector<Task> found;
  {
    const std::lock_guard guard(lock_);
    for (ChildPlan& plan : plans) {
      const auto entry = static_cast<std::uint32_t>(folder.children.size());
      Child& child = folder.children.emplace_back(Child{.name = std::move(plan.name), .errorCode = plan.errorCode});
      if (plan.errorCode != 0) continue;
      if (plan.format) {
        Bundle& bundle = bundles_.emplace_back();
        bundle.parent = &folder;
        bundle.entry = entry;
        bundle.format = *plan.format;
        child.bundle = &bundle;
        found.push_back({.above = &folder.place, .last = entry, .bundle = &bundle});
      } else {
        Folder& subfolder = folders_.emplace_back();
        subfolder.path = std::move(plan.path);
        subfolder.place = folder.place;
        subfolder.place.push_back(entry);
        child.folder = &subfolder;
        found.push_back({.above = &folder.place, .last = entry, .folder = &subfolder});
      }
    }
  }
  queue(std::move(found));
  finish(folder.isDone);
  return didWait;
}

const FileSystem::OpenFolder* ReadAhead::OpenParent::of(const Folder& folder) {
  if (folder_ != &folder) {
    open_.emplace(folder.path); // the one before is closed first
    folder_ = &folder;
  }
  return open_->error() == 0 ? &*open_ : nullptr;
}

ReadAhead::Waited ReadAhead::inspect(Bundle& bundle, OpenParent& parent) {
  // Reading the waits is a system call each time, as costly as a small part of the bundle's
  // own reads: one bundle in a few is measured and stands for the others of its thread.
  thread_local std::size_t inspected = 0;
  const bool isMeasured = inspected++ % bundlesPerWaitSample == 0;
  const std::uint64_t waits = isMeasured ? ThreadWaits::voluntaryWaits() : 0;
  if (!isCancelled_.load()) {
    // The parent's entries stay until the caller has taken every bundle among them.
    const std::string* name = bundle.parent != nullptr ? &bundle.parent->children[bundle.entry].name : nullptr;
    const std::string path = name != nullptr ? FileSystem::joined(bundle.parent->path, *name) : *bundle.rootPath;
    const FileSystem::OpenFolder* folder = name != nullptr ? parent.of(*bundle.parent) : nullptr;
    bundle.identity = folder != nullptr ? folder->identityOf(*name) : FileSystem::identityOf(path);
    bundle.plugin = std::make_unique<Plugin>(folder != nullptr ? scanner::inspect(*folder, path, bundle.format)
                                                               : scanner::inspect(path, bundle.format));
  }
  const Waited waited{.didWait = isMeasured && ThreadWaits::voluntaryWaits() != waits,
                      .weight = isMeasured ? bundlesPerWaitSample : 0};
  const bool isHeld = bundle.plugin != nullptr;
  finish(bundle.isDone);
  // Passed over: it holds no record, and the window has room for another.
  if (!isHeld) release();
  return waited;
}

} // namespace orvane::scanner
