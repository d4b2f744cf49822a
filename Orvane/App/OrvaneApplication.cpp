#include "App/OrvaneApplication.h"

#include "App/EndDeadline.h"
#include "App/QuitOnSignal.h"
#include "App/WindowFrames.h"
#include "Frames/WallClockAnimations.h"
#include "Kit/Lumora.h"
#include "MacVolume/FoundVolumes.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderAccess.h"
#include "Model/Folders/FolderList.h"
#include "Model/ScanModel.h"
#include "Model/Scanning/ScanCycle.h"
#include "Platform/Linux/DesktopLookSettings.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Platform/Linux/SoftwareShaders.h"
#include "Screens/AppBridge.h"
#include "Screens/QmlLoadFailure.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace orvane::OrvaneApplication {

namespace {

// The folders as the list keeps them: absolute, without "." or ".." or a trailing slash.
QStringList absoluteFolders(const std::vector<std::string>& folders) {
  QStringList absolute;
  const QDir workingFolder = QDir::current();
  for (const std::string& folder : folders) {
    absolute << QDir::cleanPath(workingFolder.absoluteFilePath(CoreText::fromPath(folder)));
  }
  return absolute;
}

} // namespace

int run(int argc, char** argv, const std::vector<std::string>& folders) {
  Lumora::useGreyscaleText();
  // Before the renderer probe below makes the first OpenGL context.
  SoftwareShaders::preferQuickCompiles();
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
  EndDeadline::install();
  QuitOnSignal::install();
  // Before the first window: its render loop would otherwise step animations per frame.
  WallClockAnimations::install();

  // The one set of services of the process, handed to everything that needs one.
  LinuxDesktopServices desktop;
  FolderAccess folderAccess(desktop.services());
  ScanModel model(desktop.services(), folderAccess);
  AppModelForeign::use(&model);
  model.volumes()->setSearchRoots(MacVolume::mountSearchRootsForCurrentUser());
  // Whatever ends the app, the folder list is kept, and the end comes soon: a scan of a slow disk
  // may take a while to stop.
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &model, [&model] {
    model.folders()->saveConfig();
    EndDeadline::start();
  });

  QQmlApplicationEngine engine;
  // The app's QML modules are compiled in, under the resource root.
  engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvane/Screens/Main.qml")));
  const std::unique_ptr<QObject> window(component.isReady() ? component.create() : nullptr);
  if (!window) {
    const QByteArray line = "error: the window cannot open: " + QmlLoadFailure::reason(component.errors()).toUtf8() + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    return 1;
  }
  // Every window's frames start when its render thread is free, and rest while a scan runs.
  WindowFrames::paceEveryWindow(*model.scan());

  // Quit ends the app even while the About window stays open.
  QObject::connect(window.get(), SIGNAL(quitRequested()), &application, SLOT(quit()), Qt::QueuedConnection);

  // The window is shown: the stored folder list comes back, the folders given join it, and the
  // first scan starts, beside the first drawing of the window's content.
  WindowFrames::drawContentAfterBareFrame(qobject_cast<QQuickWindow*>(window.get()));
  model.openWindow(absoluteFolders(folders));
  return QApplication::exec();
}

} // namespace orvane::OrvaneApplication
