#include "OrvaneApp/OrvaneApplication.h"

#include "AppBridge.h"
#include "FolderAccess.h"
#include "Lumora.h"
#include "OrvaneApp/QuitOnSignal.h"
#include "Platform/QtDesktopServices.h"
#include "ScanModel.h"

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
  Lumora::registerFonts();
  // Without OpenGL, Qt Quick's software renderer still draws every screen, in the plain look.
  if (!Lumora::effectsAvailable()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QuitOnSignal::install();

  QtDesktopServices services;
  ScanModel model(services, FolderAccess::shared());
  AppModelForeign::use(&model);
  // Whatever ends the app, the folder list is kept.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &model, [&model] { model.saveConfig(); });

  QQmlApplicationEngine engine;
  // The app's QML modules are compiled in, under the resource root.
  engine.addImportPath(QStringLiteral("qrc:/"));
  QObject::connect(
      &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
      Qt::QueuedConnection);
  // Importing the module, rather than opening its file, also registers its C++ types.
  engine.loadData(QByteArrayLiteral("import Orvane.Screens\nMain {}\n"), QUrl(QStringLiteral("qrc:/Orvane/Start.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  return QApplication::exec();
}

} // namespace orvane::OrvaneApplication
