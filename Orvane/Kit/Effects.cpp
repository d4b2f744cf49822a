#include "Kit/Lumora.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace orvane::Lumora {

bool effectsAvailable() {
  // Asked too early, the answer is not kept: the GUI application may still come.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  static const bool isAvailable = [] {
    // Before any window exists this is the renderer Qt Quick was asked for, OpenGL unless
    // QT_QUICK_BACKEND or QSG_RHI_BACKEND say otherwise.
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api == QSGRendererInterface::Software || api == QSGRendererInterface::OpenVG) return false;
    if (api != QSGRendererInterface::OpenGL) return true;
    // Qt Quick falls back to its software renderer when the platform cannot make an OpenGL
    // context (a headless machine without a display); test that once.
    QOpenGLContext context;
    return context.create();
  }();
  return isAvailable;
}

} // namespace orvane::Lumora
