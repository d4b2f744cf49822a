#include "App/OrvaneApplication.h"

#include "App/QuitOnSignal.h"
#include "Kit/Lumora.h"
#include "Model/Folders/FolderAccess.h"
#include "Model/Folders/FolderList.h"
#include "Model/ScanModel.h"
#include "Model/Scanning/ScanCycle.h"
#include "Platform/Linux/DesktopLookSettings.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Screens/AppBridge.h"

#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

namespace orvane::OrvaneApplication {

int run(int argc, char** argv) {
  // Widgets only for the file dialogs; the windows themselves are Qt Quick.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane"));
  QApplication::setOrganizationName(QStringLiteral("Orvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvane"));
  QApplication::setDesktopFileName(QStringLiteral("orvane"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orvane"), QIcon(QStringLiteral(":/orvane/orvane.svg"))));

  // The desktop's Reduce Motion and Reduce Transparency, asked off the GUI thread while the
  // window is being built; the kit follows the answer when it comes.
  DesktopLookReader desktopLook;
  QObject::connect(&desktopLook, &DesktopLookReader::answered, &application, [](const DesktopLook& look) {
    Lumora::setDesktopLook(look.reducesMotion, look.reducesTransparency);
  });
  if (Lumora::needsDesktopLook()) desktopLook.start();

  Lumora::registerFonts();
  // Without OpenGL, Qt Quick's software renderer still draws every screen, in the plain look.
  if (!Lumora::effectsAvailable()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QuitOnSignal::install();

  // The one set of services of the process, handed to everything that needs one.
  LinuxDesktopServices desktop;
  FolderAccess folderAccess(desktop.services());
  ScanModel model(desktop.services(), folderAccess);
  AppModelForeign::use(&model);
  // Whatever ends the app, the folder list is kept.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &model, [&model] { model.folders()->saveConfig(); });

  QQmlApplicationEngine engine;
  // The app's QML modules are compiled in, under the resource root.
  engine.addImportPath(QStringLiteral("qrc:/"));
  QObject::connect(
      &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
      Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/Orvane/Screens/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  // Quit ends the app even while the About window stays open.
  QObject::connect(engine.rootObjects().constFirst(), SIGNAL(quitRequested()), &application, SLOT(quit()),
                   Qt::QueuedConnection);

  // The window is shown: the stored folder list comes back and the first scan starts.
  model.folders()->loadConfig();
  model.scan()->startScan();
  return QApplication::exec();
}

} // namespace orvane::OrvaneApplication
