#include "FileSystem/Files.h"

#include "FileSystem/FileIdentity.h"

#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::FileSystem {
namespace {

std::string text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A buffer kept from file to file gives each file's bytes alone: nothing of a longer file
// read before, and the same failures as a fresh read.
TEST(FilesIntoBuffer, EachFileGivesOnlyItsOwnBytes) {
  const testing::TempTree tree;
  const std::string longer = tree.file("long", std::string(5000, 'x'));
  const std::string shorter = tree.file("short", "abc");
  const std::string empty = tree.file("empty", "");
  std::vector<std::uint8_t> buffer;
  for (const auto& [path, expected] : {std::pair{longer, std::string(5000, 'x')}, std::pair{shorter, std::string("abc")},
                                       std::pair{empty, std::string()}, std::pair{shorter, std::string("abc")}}) {
    const Expected<std::span<const std::uint8_t>> read = readWholeFile(path, 1 << 20, buffer);
    ASSERT_TRUE(read) << path;
    EXPECT_EQ(text(*read), expected) << path;
    EXPECT_EQ(readWholeFile(path, 1 << 20).value(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
  }
}

TEST(FilesIntoBuffer, FailsAsAFreshRead) {
  const testing::TempTree tree;
  const std::string file = tree.file("file", "0123456789");
  const std::string folder = tree.folder("folder");
  const std::string fifo = tree.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t maxBytes;
    int error;
  };
  std::vector<std::uint8_t> buffer;
  for (const Case& each : {Case{file, 9, EFBIG}, Case{folder, 100, EISDIR}, Case{fifo, 100, EINVAL},
                           Case{tree.path("missing"), 100, ENOENT}}) {
    const Expected<std::span<const std::uint8_t>> read = readWholeFile(each.path, each.maxBytes, buffer);
    EXPECT_EQ(read.error().code, each.error) << each.path;
    EXPECT_EQ(readWholeFile(each.path, each.maxBytes).error().code, each.error) << each.path;
  }
  EXPECT_EQ(text(readWholeFile(file, 10, buffer).value()), "0123456789");
}

TEST(FilesIntoBuffer, FileStartFillsAtMostTheBuffer) {
  const testing::TempTree tree;
  const std::string file = tree.file("file", "0123456789");
  std::array<std::uint8_t, 4> small{};
  EXPECT_EQ(text(readFileStart(file, small).value()), "0123");
  std::array<std::uint8_t, 64> large{};
  EXPECT_EQ(text(readFileStart(file, large).value()), "0123456789");
  EXPECT_EQ(readFileStart(tree.folder("folder"), large).error().code, EISDIR);
}

// A file system that does not say a file's size (procfs here, some FUSE mounts) still gives
// the file's bytes: a size of 0 does not end the read.
TEST(FilesIntoBuffer, FileOfUnstatedSizeIsReadToTheBuffersEnd) {
  struct stat info {};
  ASSERT_EQ(::stat("/proc/self/status", &info), 0);
  ASSERT_EQ(info.st_size, 0);
  std::array<std::uint8_t, 16> buffer{};
  const Expected<std::span<const std::uint8_t>> start = readFileStart("/proc/self/status", buffer);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->size(), buffer.size());
  EXPECT_EQ(text(*start).substr(0, 5), "Name:");
  // The whole file, past several growths of the buffer, and still no more than the cap. The
  // memory map of this process runs to many kilobytes.
  std::vector<std::uint8_t> kept(3);
  const Expected<std::span<const std::uint8_t>> whole = readWholeFile("/proc/self/smaps", 1 << 24, kept);
  ASSERT_TRUE(whole);
  EXPECT_GT(whole->size(), 3u * 4096);
  EXPECT_EQ(text(*whole).back(), '\n');
  EXPECT_EQ(text(readWholeFile("/proc/self/status", 1 << 20, kept).value()).substr(0, 5), "Name:");
  EXPECT_EQ(readWholeFile("/proc/self/smaps", 100, kept).error().code, EFBIG);
}

std::string outcome(const Expected<std::span<const std::uint8_t>>& read) {
  return read ? "bytes " + text(*read) : "error " + std::to_string(read.error().code);
}

// An entry read from its open folder gives what its full path gives, whatever it is: links are
// followed only to regular files, and nothing else is read.
TEST(FilesInFolder, EntryGivesWhatItsFullPathGives) {
  const testing::TempTree tree;
  const std::string folder = tree.folder("folder");
  tree.file("folder/file", "0123456789");
  tree.file("folder/sub/inner", "inner");
  tree.file("elsewhere/target", "target");
  tree.folder("elsewhere/room");
  ASSERT_EQ(::mkfifo(tree.path("folder/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(tree.path("elsewhere/fifo").c_str(), 0600), 0);
  tree.folder("folder/directory");
  tree.symlink("folder/toFile", tree.path("elsewhere/target"));
  tree.symlink("folder/relativeToFile", "file");
  tree.symlink("folder/toLink", "toFile");
  tree.symlink("folder/toZero", "/dev/zero");
  tree.symlink("folder/toFolder", tree.path("elsewhere/room"));
  tree.symlink("folder/toFifo", tree.path("elsewhere/fifo"));
  tree.symlink("folder/dangling", tree.path("elsewhere/missing"));
  tree.symlink("folder/loop", "loop");
  struct Case {
    std::string name;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"file", "bytes 0123"},           {"sub/inner", "bytes inne"},
      {"toFile", "bytes targ"},         {"relativeToFile", "bytes 0123"},
      {"toLink", "bytes targ"},         {"toZero", "error " + std::to_string(EINVAL)},
      {"toFolder", "error " + std::to_string(EISDIR)}, {"toFifo", "error " + std::to_string(EINVAL)},
      {"fifo", "error " + std::to_string(EINVAL)},     {"directory", "error " + std::to_string(EISDIR)},
      {"dangling", "error " + std::to_string(ENOENT)}, {"missing", "error " + std::to_string(ENOENT)},
      {"loop", "error " + std::to_string(ELOOP)},      {"file/below", "error " + std::to_string(ENOTDIR)},
  };
  // A device node of the null device's kind: its reads would give nothing but an endless stream.
  if (testing::isRoot()) {
    ASSERT_EQ(::mknod(tree.path("folder/device").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);
    cases.push_back({"device", "error " + std::to_string(EINVAL)});
  }
  const OpenFolder open(folder);
  ASSERT_EQ(open.error(), 0);
  for (const Case& each : cases) {
    std::array<std::uint8_t, 4> fromFolder{};
    std::array<std::uint8_t, 4> fromPath{};
    EXPECT_EQ(outcome(readFileStart(open, each.name, fromFolder)), each.expected) << each.name;
    EXPECT_EQ(outcome(readFileStart(folder + "/" + each.name, fromPath)), each.expected) << each.name;
    // The whole file: the same failures, and every byte where the start gave some.
    std::vector<std::uint8_t> whole;
    const Expected<std::span<const std::uint8_t>> wholeFromFolder = readWholeFile(open, each.name, 1 << 20, whole);
    EXPECT_EQ(outcome(wholeFromFolder), outcome(readWholeFile(folder + "/" + each.name, 1 << 20, whole))) << each.name;
    EXPECT_EQ(static_cast<bool>(wholeFromFolder), each.expected.starts_with("bytes")) << each.name;
  }
  std::vector<std::uint8_t> buffer;
  EXPECT_EQ(outcome(readWholeFile(open, "file", 1 << 20, buffer)), "bytes 0123456789");
  EXPECT_EQ(outcome(readWholeFile(open, "file", 9, buffer)), "error " + std::to_string(EFBIG));
}

// A folder opened below an open folder, and an entry's identity taken from one, are those the
// full path reaches; a folder that cannot be opened gives its failure on, and a path past the
// system's limit fails as the full path would.
TEST(FilesInFolder, FolderAndIdentityBelowAnOpenFolder) {
  const testing::TempTree tree;
  const std::string top = tree.folder("top");
  tree.file("top/inner/Contents/file", "abc");
  tree.file("elsewhere/Contents/file", "linked");
  tree.symlink("top/linked", tree.path("elsewhere"));
  const OpenFolder open(top);
  ASSERT_EQ(open.error(), 0);
  for (const std::string name : {"inner", "linked"}) {
    const OpenFolder below(open, name + "/Contents");
    ASSERT_EQ(below.error(), 0) << name;
    EXPECT_EQ(below.identity(), OpenFolder(top + "/" + name + "/Contents").identity()) << name;
    EXPECT_EQ(below.lengthOfPathTo("file"), (top + "/" + name + "/Contents/file").size()) << name;
    std::array<std::uint8_t, 8> buffer{};
    EXPECT_EQ(outcome(readFileStart(below, "file", buffer)), name == "inner" ? "bytes abc" : "bytes linked") << name;
    EXPECT_EQ(open.identityOf(name), identityOf(top + "/" + name)) << name;
    EXPECT_TRUE(open.identityOf(name)) << name;
  }
  EXPECT_EQ(OpenFolder(open, "missing").error(), ENOENT);
  EXPECT_EQ(OpenFolder(open, "inner/Contents/file").error(), ENOTDIR);
  EXPECT_EQ(OpenFolder(OpenFolder(open, "missing"), "below").error(), ENOENT);
  EXPECT_FALSE(open.identityOf("missing"));
  EXPECT_FALSE(OpenFolder(tree.path("missing")).identityOf("inner"));

  // Short names the kernel would look up (and not find) from the folder: only the length of the
  // full path they stand for fails them, as it would fail that path.
  std::string deep = "x";
  while (top.size() + 1 + deep.size() < 4096) deep += "/x";
  ASSERT_GE(top.size() + 1 + deep.size(), 4096u);
  EXPECT_EQ(OpenFolder(open, deep).error(), ENAMETOOLONG);
  EXPECT_EQ(OpenFolder(open, deep.substr(0, 100)).error(), ENOENT);
  EXPECT_FALSE(open.identityOf(deep));
}

// The name is looked up from the folder, but the call stands for the folder's path, a slash and
// the name: one byte past the system's limit fails as that path would, though the file is there.
TEST(FilesInFolder, PathPastTheLimitFailsAsTheFullPathWould) {
  const testing::TempTree tree;
  std::vector<std::string> chain;
  // A folder path of 3995 bytes: with a slash, names up to 99 bytes make a path that fits.
  const std::size_t folderLength = 4096 - 1 - 100;
  std::size_t length = tree.path("chain").size();
  while (length + 1 + 250 + 1 + 1 <= folderLength) {
    chain.push_back(std::string(250, 'd'));
    length += 1 + 250;
  }
  chain.push_back(std::string(folderLength - length - 1, 'e'));
  const std::string folder = tree.folderChain("chain", chain);
  ASSERT_EQ(folder.size(), folderLength);
  const OpenFolder open(folder);
  ASSERT_EQ(open.error(), 0);
  struct Case {
    std::size_t nameLength;
    bool fits;
  };
  for (const Case& each : {Case{99, true}, Case{100, false}, Case{101, false}}) {
    const std::string name(each.nameLength, 'f');
    const int fd = ::openat(open.descriptor(), name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    std::array<std::uint8_t, 8> buffer{};
    const Expected<std::span<const std::uint8_t>> read = readFileStart(open, name, buffer);
    EXPECT_EQ(outcome(read), each.fits ? "bytes abc" : "error " + std::to_string(ENAMETOOLONG)) << each.nameLength;
    EXPECT_EQ(outcome(readFileStart(folder + "/" + name, buffer)), outcome(read)) << each.nameLength;
    // Opened by a path that ends with a slash, the folder joins its entries without another.
    EXPECT_EQ(outcome(readFileStart(OpenFolder(folder + "/"), name, buffer)), outcome(read)) << each.nameLength;
  }
}

// A folder that could not be opened gives its own failure for every entry; one removed while
// open gives that its entries are gone.
TEST(FilesInFolder, FolderMissingOrRemovedWhileOpen) {
  const testing::TempTree tree;
  std::array<std::uint8_t, 8> buffer{};
  const OpenFolder missing(tree.path("missing"));
  EXPECT_EQ(outcome(readFileStart(missing, "file", buffer)), "error " + std::to_string(ENOENT));
  const OpenFolder notAFolder(tree.file("plain", "x"));
  EXPECT_EQ(outcome(readFileStart(notAFolder, "file", buffer)), "error " + std::to_string(ENOTDIR));

  const std::string folder = tree.folder("going");
  tree.file("going/file", "abc");
  const OpenFolder going(folder);
  ASSERT_EQ(going.error(), 0);
  ASSERT_EQ(::unlink((folder + "/file").c_str()), 0);
  ASSERT_EQ(::rmdir(folder.c_str()), 0);
  EXPECT_EQ(outcome(readFileStart(going, "file", buffer)), "error " + std::to_string(ENOENT));
  EXPECT_FALSE(going.entries());
}

} // namespace
} // namespace orvane::FileSystem
