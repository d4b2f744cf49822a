#include "App/EndDeadline.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace orvane::EndDeadline {

namespace {

// start() may run in a signal handler, where writing to a descriptor is what may be done.
int deadlinePipe[2] = {-1, -1};

} // namespace

void install() {
  if (::pipe2(deadlinePipe, O_CLOEXEC) != 0) return;
  std::thread([] {
    char byte = 0;
    for (;;) {
      const ssize_t got = ::read(deadlinePipe[0], &byte, 1);
      if (got == 1) break;
      // No writer is left, or the pipe failed: nobody can ask any more.
      if (got == 0 || errno != EINTR) return;
    }
    std::this_thread::sleep_for(grace);
    // Still here: whatever holds the process up, it ends now, as it was asked to.
    ::_exit(0);
  }).detach();
}

void start() {
  if (deadlinePipe[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(deadlinePipe[1], &byte, 1);
}

} // namespace orvane::EndDeadline
