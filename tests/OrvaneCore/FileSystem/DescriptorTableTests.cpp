#include "FileSystem/DescriptorTable.h"

#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace orvane::FileSystem {
namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// A thread with a table of its own still writes to the standard streams, sees nothing the
// others opened and closes nothing of theirs.
TEST(DescriptorTable, ThreadsOwnTableSharesOnlyTheStandardStreams) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer's build keeps one table for all threads";
#endif
  const testing::TempTree tree;
  const std::string file = tree.file("file", "abc");
  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
  bool isOwn = false;
  bool seesStandardStreams = false;
  bool seesOthers = true;
  int opened = -1;
  bool canRead = false;
  std::thread([&] {
    isOwn = useOwnDescriptorTable();
    seesStandardStreams = isOpen(0) && isOpen(1) && isOpen(2);
    seesOthers = isOpen(pipeEnds[0]) || isOpen(pipeEnds[1]);
    // Closing what the others opened, under its number, touches only this thread's table.
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char byte = 0;
    canRead = opened >= 0 && ::read(opened, &byte, 1) == 1 && byte == 'a';
    if (opened >= 0) ::close(opened);
  }).join();
  ASSERT_TRUE(isOwn);
  EXPECT_TRUE(seesStandardStreams);
  EXPECT_FALSE(seesOthers);
  EXPECT_TRUE(canRead);
  // The pipe is still this thread's, both ends working.
  ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
  char got = 0;
  EXPECT_EQ(::read(pipeEnds[0], &got, 1), 1);
  EXPECT_EQ(got, 'x');
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

} // namespace
} // namespace orvane::FileSystem
