#include "Model/Scanning/ProgressGate.h"

#include "Base/Trace.h"

#include <utility>

namespace orvane {

ProgressGate::ProgressGate(Clock clock) : clock_(std::move(clock)) {}

bool ProgressGate::noteReport() {
  bool wasSeen = false;
  {
    const std::lock_guard guard(lock_);
    wasSeen = seen_;
    seen_ = true;
  }
  // Outside the lock: the trace line is a write to standard error.
  if (!wasSeen) Trace::mark("first bundle inspected");
  return !wasSeen;
}

bool ProgressGate::shouldPost() {
  const std::lock_guard guard(lock_);
  const auto now = clock_();
  const bool isDue = last_ == distantPast || std::chrono::duration<double>(now - last_) >= interval;
  if (isDue) last_ = now;
  return isDue;
}

} // namespace orvane
