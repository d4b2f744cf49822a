#include "OrvaneApp/OrvaneApplication.h"

#include "AppBridge.h"
#include "FolderAccess.h"
#include "Lumora.h"
#include "OrvaneApp/QuitOnSignal.h"
#include "Platform/QtDesktopServices.h"
#include "QmlLoadFailure.h"
#include "ScanModel.h"

#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <memory>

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
  // Importing the module, rather than opening its file, also registers its C++ types.
  QQmlComponent component(&engine);
  component.setData(QByteArrayLiteral("import Orvane.Screens\nMain {}\n"), QUrl(QStringLiteral("qrc:/Orvane/Start.qml")));
  const std::unique_ptr<QObject> window(component.isReady() ? component.create() : nullptr);
  if (!window) {
    const QByteArray line = "error: the window cannot open: " + QmlLoadFailure::reason(component.errors()).toUtf8() + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    return 1;
  }
  return QApplication::exec();
}

} // namespace orvane::OrvaneApplication
