#pragma once

#include <string>
#include <vector>

// The windowed app: the application object, the one set of desktop services, the one ScanModel,
// the main and About windows.
namespace orvane::OrvaneApplication {

/// Runs the app until its last window closes or the process is asked to end; returns the
/// exit status. `folders` (file-system paths, relative ones to the working folder) join the
/// folder list as the add row would add them, before the first scan.
int run(int argc, char** argv, const std::vector<std::string>& folders);

} // namespace orvane::OrvaneApplication
