#pragma once

// Ends the app the normal way (windows closed, folder list saved) when the process receives
// SIGTERM or SIGINT, as a desktop session or a terminal asks it to.
namespace orvane::QuitOnSignal {

/// Installs the handlers; needs the application object.
void install();

} // namespace orvane::QuitOnSignal
