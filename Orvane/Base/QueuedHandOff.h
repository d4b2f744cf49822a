#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// A queued call reaches the main thread through Qt's event queue, whose futex-based lock
// ThreadSanitizer cannot see when Qt is not built with it. These two calls tell it about the
// hand-off: everything the posting thread wrote before handingOver() is seen by the thread that
// calls tookOver() when the call runs. They do nothing in every other build.
namespace orvane::QueuedHandOff {

namespace detail {
inline char tag;
} // namespace detail

/// On the posting thread, just before the call is posted.
inline void handingOver() {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(&detail::tag);
#endif
}

/// On the receiving thread, first thing when the call runs.
inline void tookOver() {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(&detail::tag);
#endif
}

} // namespace orvane::QueuedHandOff
