#include "App/AppLauncher.h"

#include "App/OrvaneApplication.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Screens/DesignPreview.h"

#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked statically; their plugins are imported here, once.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane::AppLauncher {

int launchApp(int argc, char** argv, const std::vector<std::string>& folders) {
  return OrvaneApplication::run(argc, argv, folders);
}

int renderPreview(int argc, char** argv, const std::string& imagePath, const std::string& screen) {
  LinuxDesktopServices desktop;
  return DesignPreview::render(argc, argv, desktop.services(), imagePath, screen);
}

} // namespace orvane::AppLauncher
