#include "OrvaneApp/AppLauncher.h"

#include "DesignPreview.h"
#include "OrvaneApp/OrvaneApplication.h"

#include <QtQml/qqmlextensionplugin.h>


// The QML modules are linked statically; their plugins are imported here, once.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane::AppLauncher {

int launchApp(int argc, char** argv) { return OrvaneApplication::run(argc, argv); }

int renderPreview(int argc, char** argv, const std::string& imagePath, const std::string& screen) {
  return DesignPreview::render(argc, argv, imagePath, screen);
}

} // namespace orvane::AppLauncher
