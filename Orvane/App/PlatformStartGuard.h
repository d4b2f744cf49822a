#pragma once

#include <string>

// Qt aborts the process when its platform plugin cannot start ("Reinstalling the application
// may fix this problem"). While the guard stands, that abort becomes one "error: " line and
// exit status 1; what Qt writes on the way there is held back, and written after all when the
// platform starts.
namespace orvane::PlatformStartGuard {

/// Guards the construction of the next application object; stands down by itself once that
/// object has started its platform. `failureLine` is the line to write, ending in a line feed.
void install(const std::string& failureLine);

} // namespace orvane::PlatformStartGuard
