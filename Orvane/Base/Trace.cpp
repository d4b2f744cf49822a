#include "Base/Trace.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace orvane::Trace {

using Clock = std::chrono::steady_clock;

bool enabled() {
  static const bool isEnabled = [] {
    const char* value = std::getenv("ORVANE_TRACE");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return isEnabled;
}

void mark(std::string_view label) {
  if (!enabled()) return;
  const Clock::time_point now = Clock::now();
  // Set on the first mark, just after `now`, so the first line reads +0ms.
  static const Clock::time_point started = Clock::now();
  // duration_cast drops the fraction toward zero. A thread that read its clock just before
  // another thread set `started` would come out below zero; it shows 0 instead.
  const long long elapsed = std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count());

  std::string line = "trace +" + std::to_string(elapsed) + "ms ";
  line.append(label);
  line.push_back('\n');
  // One write per line, so lines from several threads never interleave within themselves.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

} // namespace orvane::Trace
