#pragma once

// Ends the app the normal way (windows closed, folder list saved) when the process receives
// SIGTERM or SIGINT, as a desktop session or a terminal asks it to, and starts the EndDeadline
// in case the main thread is too busy to get there.
namespace orvane::QuitOnSignal {

/// Installs the handlers; needs the application object and the installed EndDeadline.
void install();

} // namespace orvane::QuitOnSignal
