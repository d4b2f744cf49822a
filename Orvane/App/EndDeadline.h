#pragma once

#include <chrono>

// Sees that the app ends soon after it was asked to, by a signal or by closing its last window,
// even while the main thread is busy or a scan on a slow disk is slow to stop: once started, a
// thread of its own ends the process when the normal way has not done so within `grace`. Nothing
// is lost then, since the folder list is on disk after every change.
namespace orvane::EndDeadline {

/// How long the normal way (windows closed, the scan stopped, the list saved) may take.
inline constexpr std::chrono::milliseconds grace{600};

/// Starts the waiting thread. Once per process, before start().
void install();

/// The app is ending: from now on it has `grace` to do so. May be called from a signal handler,
/// and more than once; the first call counts.
void start();

} // namespace orvane::EndDeadline
