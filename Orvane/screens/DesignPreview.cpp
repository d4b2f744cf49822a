/*
 * Turns a screen name into a PNG: render settles the platform, creates the application, scans the
 * default folders into a model, has the scene drawn off screen and saves the image. The scene is
 * QML text built in memory, which createScene instantiates for either renderer. sceneFailure is
 * shared state: createScene writes it and render reads it after drawing, to report a cause that an
 * empty image cannot carry. The platform and graphics API have to be chosen before the application
 * object and the first window exist.
 */
#include "DesignPreview.h"

#include "AppBridge.h"
#include "FolderAccess.h"
#include "Lumora.h"
#include "Platform/QtDesktopServices.h"
#include "QmlLoadFailure.h"
#include "ScanModel.h"
#include "Scanner/PluginScanner.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSaveFile>
#include <QUrl>

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace orvane::DesignPreview {

namespace {

constexpr int pixelsPerPoint = 2;

// Each message in one write, as the terminal report writes its own.
void writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes; the next round goes on from the first one not yet
    // written.
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) return;
    done += n;
  }
}

int fail(const QString& message) {
  writeAll(STDERR_FILENO, "error: " + message.toUtf8() + "\n");
  // Returned as the exit status, so render can report and leave in one statement.
  return 1;
}

// A headless machine has no display to draw on: Qt's offscreen platform, and Qt Quick's
// software renderer when no OpenGL context can be made there, still give a picture.
void chooseThePlatform() {
  const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  // A platform the user has set is kept. Qt reads the variable when the application object is
  // built, so setting it later would have no effect.
  if (!hasDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QByteArray sceneSource(const std::string& screen, Canvas canvas) {
  // Base64 has no quotes, backslashes or line breaks, so no screen name can end the QML string
  // literal it is placed in.
  const QByteArray name = QByteArray::fromStdString(screen).toBase64();
  // The outer item has the full pixel size, while the canvas keeps its size in points and is
  // scaled up. Scaling from the top left matters: around the default centre, a 460-wide canvas at
  // scale 2 would span -230 to 690 instead of 0 to 920.
  return "import QtQuick\nimport Orvane.Screens\n"
         "Item {\n"
         "  width: " + QByteArray::number(canvas.width * pixelsPerPoint) + "; height: " +
         QByteArray::number(canvas.height * pixelsPerPoint) + "\n"
         "  PreviewCanvas {\n"
         "    width: " + QByteArray::number(canvas.width) + "; height: " + QByteArray::number(canvas.height) + "\n"
         "    scale: " + QByteArray::number(pixelsPerPoint) + "; transformOrigin: Item.TopLeft\n"
         "    screen: Qt.atob(\"" + name + "\")\n"
         "  }\n"
         "}\n";
}

// Why the scene could not be made, for the one error line; empty while nothing failed.
QString sceneFailure;

std::unique_ptr<QQuickItem> createScene(QQmlEngine& engine, const QByteArray& source) {
  QQmlComponent component(&engine);
  // Text set from memory has no location of its own; this URL is the base for relative names and
  // appears in error messages.
  component.setData(source, QUrl(QStringLiteral("qrc:/Orvane/Preview.qml")));
  std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
  if (!item) sceneFailure = QmlLoadFailure::reason(component.errors());
  return item;
}

// A few frames, so that what is laid out or loaded after the first one is in the picture.
template <typename Frame> void settle(Frame renderFrame) {
  for (int frame = 0; frame < 3; ++frame) {
    QCoreApplication::processEvents();
    renderFrame();
  }
}

// Through a render control into an OpenGL framebuffer: no window is ever shown.
QImage renderWithOpenGL(QQmlEngine& engine, const QByteArray& source, QSize pixels) {
  QOpenGLContext context;
  if (!context.create()) return {};
  QOffscreenSurface surface;
  // The surface needs a format compatible with the context, or making the context current on it
  // can fail.
  surface.setFormat(context.format());
  surface.create();
  if (!context.makeCurrent(&surface)) return {};

  QQuickRenderControl control;
  QQuickWindow window(&control);
  window.setColor(Lumora::Palette::void_.color());
  window.resize(pixels);
  window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(&context));
  if (!control.initialize()) return {};
  // Creating the framebuffer needs the context to be current. As a later local it is also
  // destroyed before the context.
  QOpenGLFramebufferObject target(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
  window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(target.texture(), pixels));

  const std::unique_ptr<QQuickItem> scene = createScene(engine, source);
  if (!scene) return {};
  // This sets only the visual parent; the unique_ptr still owns the item and deletes it before the
  // window goes.
  scene->setParentItem(window.contentItem());
  settle([&control] {
    // The order is fixed: polishing finishes the layout, sync copies the item state into the scene
    // graph, and render draws that copy.
    control.polishItems();
    control.beginFrame();
    control.sync();
    control.render();
    control.endFrame();
  });
  return target.toImage();
}

// Qt Quick's software renderer in a window of the offscreen platform, which shows nothing.
QImage renderInSoftware(QQmlEngine& engine, const QByteArray& source, QSize pixels) {
  QQuickWindow window;
  window.setColor(Lumora::Palette::void_.color());
  window.resize(pixels);
  const std::unique_ptr<QQuickItem> scene = createScene(engine, source);
  if (!scene) return {};
  scene->setParentItem(window.contentItem());
  window.show();
  // The shown window repaints through the event loop, so processing events is enough and the frame
  // step stays empty.
  settle([] {});
  return window.grabWindow();
}

} // namespace

Canvas canvasFor(const std::string& screen) {
  if (screen == "about") return {460, 520};
  return {1240, 820};
}

int render(int argc, char** argv, const std::string& imagePath, const std::string& screen) {
  chooseThePlatform();
  const bool isHeadless = qgetenv("QT_QPA_PLATFORM") == "offscreen";
  // Qt Quick takes the graphics API only before its first window is created.
  if (isHeadless) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Orvane"));
  QGuiApplication::setOrganizationName(QStringLiteral("Orvane"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/orvane/orvane.svg")));
  Lumora::registerFonts();
  Lumora::setForceSolidPanels();

  QtDesktopServices services;
  FolderAccess access(services);
  ScanModel model(services, access);
  PluginScanner scanner;
  ScanOutcome outcome = scanner.scan(ScanRoot::defaults());
  // The summary and the unreadable folders are taken from the outcome before it is moved into the
  // model, as its contents cannot be relied on afterwards.
  const ScanSummary summary(outcome.plugins);
  const std::vector<std::string> unreadable = outcome.unreadableRoots;
  model.setOutcome(std::move(outcome));
  model.setSlice(ScanModel::openingSlice(summary));
  // The banner's action does nothing, since nobody can click in a picture.
  if (!unreadable.empty()) model.setBanner(ScanModel::permissionBanner(unreadable, [] {}));
  AppModelForeign::use(&model);

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  const Canvas canvas = canvasFor(screen);
  // An "about" canvas of 460 × 520 points gives an image of 920 × 1040 pixels.
  const QSize pixels(canvas.width * pixelsPerPoint, canvas.height * pixelsPerPoint);
  const QByteArray source = sceneSource(screen, canvas);
  const QImage image = Lumora::effectsAvailable() ? renderWithOpenGL(engine, source, pixels)
                                                  : renderInSoftware(engine, source, pixels);
  // Checked before the image, because a failed scene also leaves a null image and the general
  // message would hide the reason.
  if (!sceneFailure.isEmpty()) return fail(QStringLiteral("could not render preview: ") + sceneFailure);
  if (image.isNull() || image.size() != pixels) return fail(QStringLiteral("could not render preview"));

  // The bytes go to a temporary file that replaces the target only on commit, so a failed save
  // leaves an existing picture as it was.
  QSaveFile file(QFile::decodeName(QByteArray::fromStdString(imagePath)));
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (!image.save(&file, "PNG")) return fail(QStringLiteral("could not render preview"));
  if (!file.commit()) return fail(file.errorString());
  writeAll(STDOUT_FILENO, "wrote " + QByteArray::fromStdString(imagePath) + "\n");
  return 0;
}

} // namespace orvane::DesignPreview
