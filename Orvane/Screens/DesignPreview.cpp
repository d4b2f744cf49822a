#include "Screens/DesignPreview.h"

#include "Kit/Lumora.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderAccess.h"
#include "Model/ScanModel.h"
#include "Scanner/Scan.h"
#include "Screens/AppBridge.h"
#include "Screens/QmlLoadFailure.h"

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
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) return;
    done += n;
  }
}

int fail(const QString& message) {
  writeAll(STDERR_FILENO, "error: " + message.toUtf8() + "\n");
  return 1;
}

// A headless machine has no display to draw on: Qt's offscreen platform, and Qt Quick's
// software renderer when no OpenGL context can be made there, still give a picture.
void chooseThePlatform() {
  const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!hasDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Why the scene could not be made, for the one error line; empty while nothing failed.
QString sceneFailure;

// The view at its canvas size in points, scaled to two pixels per point.
std::unique_ptr<QQuickItem> createScene(QQmlEngine& engine, const QUrl& view, Canvas canvas) {
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvane/Screens/PreviewScene.qml")));
  std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.createWithInitialProperties({
      {QStringLiteral("view"), view},
      {QStringLiteral("canvas"), QSizeF(canvas.width, canvas.height)},
      {QStringLiteral("pixelsPerPoint"), pixelsPerPoint},
  })));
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
QImage renderWithOpenGL(QQmlEngine& engine, const QUrl& view, Canvas canvas, QSize pixels) {
  QOpenGLContext context;
  if (!context.create()) return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!context.makeCurrent(&surface)) return {};

  QQuickRenderControl control;
  QQuickWindow window(&control);
  window.setColor(Lumora::Palette::void_.color());
  window.resize(pixels);
  window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(&context));
  if (!control.initialize()) return {};
  QOpenGLFramebufferObject target(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
  window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(target.texture(), pixels));

  const std::unique_ptr<QQuickItem> scene = createScene(engine, view, canvas);
  if (!scene) return {};
  scene->setParentItem(window.contentItem());
  settle([&control] {
    control.polishItems();
    control.beginFrame();
    control.sync();
    control.render();
    control.endFrame();
  });
  return target.toImage();
}

// Qt Quick's software renderer in a window of the offscreen platform, which shows nothing.
QImage renderInSoftware(QQmlEngine& engine, const QUrl& view, Canvas canvas, QSize pixels) {
  QQuickWindow window;
  window.setColor(Lumora::Palette::void_.color());
  window.resize(pixels);
  const std::unique_ptr<QQuickItem> scene = createScene(engine, view, canvas);
  if (!scene) return {};
  scene->setParentItem(window.contentItem());
  window.show();
  settle([] {});
  return window.grabWindow();
}

} // namespace

Canvas canvasFor(const std::string& screen) {
  if (screen == "about") return {460, 520};
  return {1240, 820};
}

QUrl viewFor(const std::string& screen) {
  if (screen == "about") return QUrl(QStringLiteral("qrc:/Orvane/Screens/AboutView.qml"));
  if (screen == "rows") return QUrl(QStringLiteral("qrc:/Orvane/Screens/RowsSheet.qml"));
  return QUrl(QStringLiteral("qrc:/Orvane/Screens/ContentView.qml"));
}

int render(int argc, char** argv, const DesktopServices& services, const std::string& imagePath,
           const std::string& screen) {
  chooseThePlatform();
  const bool isHeadless = qgetenv("QT_QPA_PLATFORM") == "offscreen";
  if (isHeadless) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  Lumora::useGreyscaleText();
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Orvane"));
  QGuiApplication::setOrganizationName(QStringLiteral("Orvane"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/orvane/orvane.svg")));
  Lumora::registerFonts();
  Lumora::setForceSolidPanels();

  FolderAccess access(services);
  ScanModel model(services, access);
  // The default folders as this process can read them: no stored list, no stored permissions.
  model.takeOutcome(scanner::Scan().run(ScanRoot::defaults()), ScanModel::OutcomeSource::preview);
  AppModelForeign::use(&model);

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  const Canvas canvas = canvasFor(screen);
  const QSize pixels(canvas.width * pixelsPerPoint, canvas.height * pixelsPerPoint);
  const QUrl view = viewFor(screen);
  const QImage image = Lumora::effectsAvailable() ? renderWithOpenGL(engine, view, canvas, pixels)
                                                  : renderInSoftware(engine, view, canvas, pixels);
  if (!sceneFailure.isEmpty()) return fail(QStringLiteral("could not render preview: ") + sceneFailure);
  if (image.isNull() || image.size() != pixels) return fail(QStringLiteral("could not render preview"));

  QSaveFile file(CoreText::fromPath(imagePath));
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (!image.save(&file, "PNG")) return fail(QStringLiteral("could not render preview"));
  if (!file.commit()) return fail(file.errorString());
  writeAll(STDOUT_FILENO, "wrote " + QByteArray::fromStdString(imagePath) + "\n");
  return 0;
}

} // namespace orvane::DesignPreview
