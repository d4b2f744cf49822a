#include "App/EndDeadline.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace orvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A child whose main thread never comes back to anything, as a frozen event loop; it asks for
// the deadline `askedAfter` into its run, or never.
pid_t startBusyChild(std::optional<std::chrono::milliseconds> askedAfter) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  EndDeadline::install();
  if (askedAfter) {
    std::this_thread::sleep_for(*askedAfter);
    EndDeadline::start();
    EndDeadline::start(); // a second request changes nothing
  }
  std::atomic<unsigned long> spins = 0;
  for (;;) spins.fetch_add(1, std::memory_order_relaxed);
}

// The child's wait status, or none when it is still running after `patience`.
std::optional<int> waitAtMost(pid_t child, std::chrono::milliseconds patience) {
  const auto until = Clock::now() + patience;
  for (;;) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    if (Clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(5ms);
  }
}

TEST(EndDeadline, EndsABusyProcessOnceTheGraceIsOver) {
  const auto started = Clock::now();
  const pid_t child = startBusyChild(100ms);
  ASSERT_GT(child, 0);
  const std::optional<int> status = waitAtMost(child, 10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  // Not before the grace was over.
  EXPECT_GE(Clock::now() - started, 100ms + EndDeadline::grace);
}

TEST(EndDeadline, NothingEndsWithoutARequest) {
  const pid_t child = startBusyChild(std::nullopt);
  ASSERT_GT(child, 0);
  EXPECT_FALSE(waitAtMost(child, EndDeadline::grace + 500ms));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

} // namespace
} // namespace orvane
