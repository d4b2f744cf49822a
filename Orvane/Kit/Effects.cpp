#include "Kit/Lumora.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane::Lumora {

namespace {

struct Renderer {
  bool drawsEffects = false;
  bool isSlow = true;
};

Renderer probeRenderer() {
  // Before any window exists this is the renderer Qt Quick was asked for, OpenGL unless
  // QT_QUICK_BACKEND or QSG_RHI_BACKEND say otherwise.
  const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
  if (api == QSGRendererInterface::Software || api == QSGRendererInterface::OpenVG) return {false, true};
  if (api != QSGRendererInterface::OpenGL) return {true, false};
  // Qt Quick falls back to its software renderer when the platform cannot make an OpenGL
  // context (a headless machine without a display); test that once, and ask who draws.
  QOpenGLContext context;
  if (!context.create()) return {false, true};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return {true, true};
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  const bool isSlow = name == nullptr || isSoftwareRasteriser(QByteArray(name));
  context.doneCurrent();
  return {true, isSlow};
}

const Renderer* renderer() {
  // Asked too early, the answer is not kept: the GUI application may still come.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  static const Renderer probed = probeRenderer();
  return &probed;
}

} // namespace

bool isSoftwareRasteriser(const QByteArray& rendererName) {
  // Mesa's and Google's rasterisers, and Windows' fallback.
  const QByteArray lower = rendererName.toLower();
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "gdi generic"}) {
    if (lower.contains(software)) return true;
  }
  return false;
}

bool effectsAvailable() {
  const Renderer* found = renderer();
  return found != nullptr && found->drawsEffects;
}

bool rendersSlowly() {
  const Renderer* found = renderer();
  return found == nullptr || found->isSlow;
}

std::optional<double> pinnedDrift() {
  static const std::optional<double> pinned = []() -> std::optional<double> {
    const char* given = std::getenv("ORVANE_DRIFT_PHASE");
    if (given == nullptr || *given == '\0') return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(given, &end);
    if (end == given || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return std::clamp(value, -1.0, 1.0);
  }();
  return pinned;
}

} // namespace orvane::Lumora
