#include "OrvaneApp/AppLauncher.h"

#include "OrvaneApp/OrvaneApplication.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

// The QML modules are linked statically; their plugins are imported here, once.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane::AppLauncher {

int launchApp(int argc, char** argv) { return OrvaneApplication::run(argc, argv); }

int renderPreview(int, char**, const std::string&, const std::string&) {
  std::fputs("error: the design preview is not built yet; run orvane --help for the terminal report\n", stderr);
  return 1;
}

} // namespace orvane::AppLauncher
