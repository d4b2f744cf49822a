/*
 * Carries the two windowed modes across a C function table, so that no C++ types pass between
 * executable and library. Both modes provide the runtime folder, look for a window system, select
 * it and install the platform guard before handing over. Without a display they part: the app
 * prints an error and returns 1, while the preview goes on.
 */
#include "App/WindowEntry.h"

#include "App/OrvaneApplication.h"
#include "App/PlatformStartGuard.h"
#include "Platform/Linux/DisplayCheck.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Platform/Linux/RuntimeFolder.h"
#include "Screens/DesignPreview.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The QML modules are linked statically; their plugins are imported here, once.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane::WindowLibrary {

namespace {

std::string platformName() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform != nullptr ? platform : "";
}

int launchApp(int argc, char** argv, const char* const* folderList, std::size_t folderCount) {
  // Copies the caller's C strings; a count of 0 gives an empty list.
  const std::vector<std::string> folders(folderList, folderList + folderCount);
  RuntimeFolder::provide();
  const DisplayCheck::WindowSystem system = DisplayCheck::find();
  if (system == DisplayCheck::WindowSystem::none) {
    std::fputs("error: no display to open the window on; `orvane --scan` prints the report in the terminal\n", stderr);
    return 1;
  }
  DisplayCheck::use(system);
  // Must come before run() constructs the application object, whose start-up makes the guard stand
  // down.
  PlatformStartGuard::install("error: the Qt platform \"" + platformName() +
                              "\" could not open the window; `orvane --scan` prints the report in the terminal\n");
  return OrvaneApplication::run(argc, argv, folders);
}

int renderPreview(int argc, char** argv, const char* imagePath, const char* screen) {
  RuntimeFolder::provide();
  // Without a display the preview still renders, in the plain look on Qt's offscreen platform.
  const DisplayCheck::WindowSystem system = DisplayCheck::find();
  // A platform already named in the environment is kept; unset and empty both count as unnamed.
  if (system == DisplayCheck::WindowSystem::none && platformName().empty()) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  DisplayCheck::use(system);
  // Reads the variable again, after the fallback above may have set it.
  PlatformStartGuard::install("error: could not render preview: the Qt platform \"" + platformName() +
                              "\" did not start\n");
  LinuxDesktopServices desktop;
  return DesignPreview::render(argc, argv, desktop.services(), imagePath, screen);
}

} // namespace
} // namespace orvane::WindowLibrary

// The one symbol the library exports; everything else stays inside it.
extern "C" __attribute__((visibility("default"))) const OrvaneWindowEntryV1* orvane_window_entry_v1() {
  // Static, so the returned pointer stays valid after the call; the initialisers follow the
  // table's field order.
  static constexpr OrvaneWindowEntryV1 entry{orvane::WindowLibrary::launchApp, orvane::WindowLibrary::renderPreview};
  return &entry;
}
