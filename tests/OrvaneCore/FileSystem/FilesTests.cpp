#include "FileSystem/Files.h"

#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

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

} // namespace
} // namespace orvane::FileSystem
