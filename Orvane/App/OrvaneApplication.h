#pragma once

// The windowed app: the application object, the one set of desktop services, the one ScanModel,
// the main and About windows.
namespace orvane::OrvaneApplication {

/// Runs the app until its last window closes or the process is asked to end; returns the
/// exit status.
int run(int argc, char** argv);

} // namespace orvane::OrvaneApplication
