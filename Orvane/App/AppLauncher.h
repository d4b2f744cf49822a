#pragma once

#include <string>
#include <vector>

// The two windowed modes, as the build provides them.
namespace orvane::AppLauncher {

/// Runs the windowed app, adding `folders` (paths as given, relative to the working folder) to
/// the folder list; returns the exit status.
int launchApp(int argc, char** argv, const std::vector<std::string>& folders);

/// Renders one screen into a PNG file; returns the exit status.
int renderPreview(int argc, char** argv, const std::string& imagePath, const std::string& screen);

} // namespace orvane::AppLauncher
