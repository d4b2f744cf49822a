#pragma once

#include <string>

// The two windowed modes, as the build provides them.
namespace orvane::AppLauncher {

/// Runs the windowed app; returns the exit status.
int launchApp(int argc, char** argv);

/// Renders one screen into a PNG file; returns the exit status.
int renderPreview(int argc, char** argv, const std::string& imagePath, const std::string& screen);

} // namespace orvane::AppLauncher
