// `orvane --scan` only reads: a tree of normal bundles and strange entries, and the HOME the
// program gets, are recorded entry by entry before and after scans (as root and unprivileged)
// and must be identical. Access times are left out: reading changes them on some mounts.
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

// Name bytes as C escapes, so that a diff line is readable whatever the name holds.
std::string shown(const std::string& bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      text.push_back(static_cast<char>(c));
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    text += escape;
  }
  return text;
}

std::string contentHash(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "unopenable";
  std::string bytes;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

std::string nanoseconds(const timespec& time) {
  return std::to_string(time.tv_sec) + "." + std::to_string(time.tv_nsec);
}

// Every entry at and below `root`, links not followed: relative name bytes to one line of facts.
using Snapshot = std::map<std::string, std::string>;

void record(const std::string& root, const std::string& relative, Snapshot& snapshot) {
  const std::string path = relative.empty() ? root : root + "/" + relative;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    snapshot[relative] = "lstat failed";
    return;
  }
  const char type = S_ISDIR(info.st_mode)    ? 'd'
                    : S_ISREG(info.st_mode)  ? 'f'
                    : S_ISLNK(info.st_mode)  ? 'l'
                    : S_ISFIFO(info.st_mode) ? 'p'
                                             : '?';
  std::string facts = std::string(1, type) + " mode=" + std::to_string(info.st_mode & 07777) +
                      " size=" + std::to_string(info.st_size) + " uid=" + std::to_string(info.st_uid) +
                      " gid=" + std::to_string(info.st_gid) + " ino=" + std::to_string(info.st_ino) +
                      " nlink=" + std::to_string(info.st_nlink) + " mtime=" + nanoseconds(info.st_mtim) +
                      " ctime=" + nanoseconds(info.st_ctim);
  if (type == 'l') {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    facts += " -> " + shown(std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0));
  }
  if (type == 'f') facts += " content=" + contentHash(path);
  if (type == 'd') {
    DIR* const folder = ::opendir(path.c_str());
    if (!folder) facts += " unlistable";
    std::vector<std::string> names;
    while (folder) {
      const dirent* const entry = ::readdir(folder);
      if (!entry) break;
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    if (folder) ::closedir(folder);
    snapshot[relative] = facts;
    for (const std::string& name : names) record(root, relative.empty() ? name : relative + "/" + name, snapshot);
    return;
  }
  snapshot[relative] = facts;
}

Snapshot snapshotOf(const std::string& root) {
  Snapshot snapshot;
  record(root, "", snapshot);
  return snapshot;
}

// "" when equal; else one line per entry that changed, appeared or vanished.
std::string difference(const Snapshot& before, const Snapshot& after) {
  std::string diff;
  for (const auto& [name, facts] : before) {
    const auto now = after.find(name);
    if (now == after.end())
      diff += "vanished  " + shown(name) + "\n";
    else if (now->second != facts)
      diff += "changed   " + shown(name) + "\n  before: " + facts + "\n  after:  " + now->second + "\n";
  }
  for (const auto& [name, facts] : after)
    if (!before.count(name)) diff += "appeared  " + shown(name) + ": " + facts + "\n";
  return diff;
}

std::vector<std::uint8_t> intel() { return BundleKit::thinHeader(BundleKit::sliceX86_64); }

// Normal bundles of every format, and every strange entry a plugin folder may hold.
void writeStrangeTree(const TempTree& tree) {
  tree.bundle("Plug-Ins/Alpha.vst", "Alpha", "Alpha", intel());
  tree.bundle("Plug-Ins/Alpha.vst3", "Alpha", "Alpha",
              BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64}));
  tree.bundle("Plug-Ins/Beta.clap", "Beta", "Beta", BundleKit::thinHeader(BundleKit::sliceArm64));
  BundleKit::BundleLayout binary;
  binary.bundlePath = tree.path("Plug-Ins/Gamma.component");
  binary.info = BundleKit::InfoPlist().set("CFBundleExecutable", "Gamma").setAudioComponents({"Acme: Gamma"});
  binary.form = BundleKit::PlistForm::binary;
  binary.executableName = "Gamma";
  binary.executable = BundleKit::thinHeader(BundleKit::sliceI386, BundleKit::ByteOrder::little, false);
  BundleKit::writeBundle(binary);
  BundleKit::BundleLayout sparse{tree.path("Plug-Ins/Sparse.aaxplugin"),
                               BundleKit::InfoPlist().set("CFBundleName", "S"),
                               BundleKit::PlistForm::xml,
                               "Sparse",
                               intel(),
                               32ULL << 20};
  BundleKit::writeBundle(sparse);

  // FIFOs where the plist and the executable belong; reading them must not block or write.
  tree.bundle("Odd/FifoPlist.vst", "F", "F", intel());
  ::unlink(tree.path("Odd/FifoPlist.vst/Contents/Info.plist").c_str());
  ::mkfifo(tree.path("Odd/FifoPlist.vst/Contents/Info.plist").c_str(), 0644);
  tree.bundle("Odd/FifoExec.vst3", "F", "F", intel());
  ::unlink(tree.path("Odd/FifoExec.vst3/Contents/MacOS/F").c_str());
  ::mkfifo(tree.path("Odd/FifoExec.vst3/Contents/MacOS/F").c_str(), 0644);
  ::mkfifo(tree.path("Odd/loose.fifo").c_str(), 0600);

  // Links: to /dev/zero as the executable and the plist, in a loop, dangling, and to a parent.
  tree.file("Odd/Zero.vst/Contents/Info.plist",
            "<plist><dict><key>CFBundleExecutable</key><string>Z</string></dict></plist>");
  tree.symlink("Odd/Zero.vst/Contents/MacOS/Z", "/dev/zero");
  tree.folder("Odd/ZeroPlist.clap/Contents/MacOS");
  tree.symlink("Odd/ZeroPlist.clap/Contents/Info.plist", "/dev/zero");
  tree.folder("Odd/Loop.vst/Contents/MacOS");
  tree.symlink("Odd/Loop.vst/Contents/MacOS/Loop", "Loop2");
  tree.symlink("Odd/Loop.vst/Contents/MacOS/Loop2", "Loop");
  tree.symlink("Odd/Loop.vst/Contents/Info.plist", "Info.plist");
  tree.symlink("Odd/Dangling.vst3", "nowhere/at/all.vst3");
  tree.symlink("Odd/Up", "..");
  tree.symlink("Odd/Linked.vst", "../Plug-Ins/Alpha.vst");

  // Folders where files are expected.
  tree.folder("Odd/PlistFolder.vst/Contents/Info.plist");
  tree.folder("Odd/PlistFolder.vst/Contents/MacOS/PlistFolder");

  // A plist past the size limit, sparse.
  tree.bundle("Odd/Huge.vst", "Huge", "Huge", intel());
  const std::string huge = tree.path("Odd/Huge.vst/Contents/Info.plist");
  ASSERT_EQ(::truncate(huge.c_str(), 32LL << 20), 0);

  // Names that are not text.
  tree.bundle("Odd/Bad\xFF\xFE name\x1B[2J\n.vst", "Evil\x1B]0;x\x07", "E\x01xec", intel());
  tree.bundle("Odd/\xC3\x28\t\r.vst3", "\xED\xA0\x80", "X", intel());

  // A deep tree with a bundle at the bottom.
  std::string deep = "Deep";
  for (int level = 0; level < 200; ++level) deep += "/d" + std::to_string(level % 10);
  tree.bundle(deep + "/Bottom.vst", "Bottom", "Bottom", intel());

  // Unreadable for the unprivileged run: a 0-mode folder, bundle and files.
  tree.bundle("Locked/Inside.vst", "Inside", "Inside", intel());
  tree.bundle("Odd/Closed.vst", "Closed", "Closed", intel());
  tree.bundle("Odd/NoRead.vst3", "NoRead", "NoRead", intel());
  ::chmod(tree.path("Odd/NoRead.vst3/Contents/Info.plist").c_str(), 0);
  ::chmod(tree.path("Odd/NoRead.vst3/Contents/MacOS/NoRead").c_str(), 0);
  ::chmod(tree.path("Odd/Closed.vst").c_str(), 0);
  ::chmod(tree.path("Locked").c_str(), 0);
}

TEST(ScanChangesNothing, TreeAndHomeAreIdenticalAfterEveryKindOfScan) {
  const TempTree tree;
  const TempTree home;
  writeStrangeTree(tree);
  home.file("Library/Preferences/keep.plist", "<plist/>");
  testing::openUpForOthers(tree.root());
  testing::openUpForOthers(home.root());
  // Traversable for the unprivileged run; the 0-mode entries stay closed.
  ::chmod(tree.path("Odd").c_str(), 0755);

  const Snapshot treeBefore = snapshotOf(tree.root());
  const Snapshot homeBefore = snapshotOf(home.root());
  ASSERT_GT(treeBefore.size(), 250U);

  ProgramOptions options;
  options.environment["HOME"] = home.root();
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
    options.environment[variable] = std::nullopt;
  const std::vector<std::vector<std::string>> commands = {
      {"--scan", tree.root()},
      {"--scan", tree.root(), "--all"},
      {"--scan", tree.root(), "--json"},
      {"--scan", tree.path("Locked"), tree.path("Odd/Closed.vst"), tree.path("Odd/loose.fifo"),
       tree.path("Odd/Zero.vst/Contents/MacOS/Z"), tree.path("Odd/Up"), "--all"},
      {"--scan"},
  };
  std::string lockedReports;
  for (const bool isUnprivileged : {false, true}) {
    if (isUnprivileged) ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
    options.isUnprivileged = isUnprivileged;
    for (const std::vector<std::string>& arguments : commands) {
      const ProgramResult result = testing::runProgram(testing::orvaneBinary(), arguments, options);
      EXPECT_EQ(result.exitStatus, 0) << arguments.size() << " arguments, unprivileged " << isUnprivileged;
      // Beside JSON, what could not be read is named on standard error.
      const bool isLockedForIt = isUnprivileged || !testing::isRoot();
      EXPECT_EQ(result.err, arguments.back() == "--json" && isLockedForIt
                                ? "Could not read " + tree.path("Locked") + " \xE2\x80\x94 permission denied.\n"
                                : "");
      if (arguments.back() == "--json") {
        EXPECT_NE(result.out.find("\"Alpha.vst3\""), std::string::npos) << result.out;
      }
      if (arguments.size() == 7 && result.out.find("/Locked \xE2\x80\x94 permission denied") != std::string::npos)
        lockedReports += isUnprivileged ? "unprivileged" : "privileged";
    }
  }
  // The 0-mode folder really was unreadable to the unprivileged run (and only to it, as root).
  EXPECT_EQ(lockedReports, testing::isRoot() ? "unprivileged" : "privilegedunprivileged");

  EXPECT_EQ(difference(treeBefore, snapshotOf(tree.root())), "");
  EXPECT_EQ(difference(homeBefore, snapshotOf(home.root())), "");
}

// The recording itself sees what the test needs it to see.
TEST(ScanChangesNothing, SnapshotSeesEveryKindOfChange) {
  const TempTree tree;
  tree.file("a", "one");
  tree.file("b", "two");
  tree.symlink("l", "a");
  const Snapshot before = snapshotOf(tree.root());
  EXPECT_EQ(difference(before, snapshotOf(tree.root())), "");

  tree.file("b", "owt");
  ::chmod(tree.path("a").c_str(), 0600);
  ::unlink(tree.path("l").c_str());
  tree.symlink("l", "b");
  tree.file("new\x01", "");
  const std::string diff = difference(before, snapshotOf(tree.root()));
  EXPECT_NE(diff.find("changed   a\n"), std::string::npos) << diff;
  EXPECT_NE(diff.find("changed   b\n"), std::string::npos) << diff;
  EXPECT_NE(diff.find("-> b"), std::string::npos) << diff;
  EXPECT_NE(diff.find("appeared  new\\x01"), std::string::npos) << diff;
}

} // namespace
} // namespace orvane
