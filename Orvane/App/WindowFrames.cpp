/*
 * Attaches frame pacers to the Qt Quick windows open at the call, and hides a window's content
 * until its first frame swap or a timeout, whichever comes first.
 */
#include "App/WindowFrames.h"

#include "Frames/FramePacer.h"
#include "Model/Scanning/ScanCycle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>

namespace orvane::WindowFrames {

namespace {

// How long the content waits for the bare frame at most.
constexpr std::chrono::milliseconds firstFrameWait{3000};

} // namespace

void paceEveryWindow(ScanCycle& scan) {
  for (QWindow* const topLevel : QGuiApplication::topLevelWindows()) {
    FramePacer* const pacer = FramePacer::attach(qobject_cast<QQuickWindow*>(topLevel));
    if (pacer == nullptr) continue;
    // Only changes are reported, so this is connected before the first scan starts.
    QObject::connect(&scan, &ScanCycle::isScanningChanged, pacer,
                     [pacer, cycle = &scan] { pacer->setSparing(cycle->isScanning()); });
  }
}

void drawContentAfterBareFrame(QQuickWindow* window) {
  if (window == nullptr || window->contentItem() == nullptr) return;
  const auto showContent = [content = QPointer<QQuickItem>(window->contentItem())] {
    // Swap and timer both end here; the later one finds the content visible, or gone, and does
    // nothing.
    if (content && !content->isVisible()) content->setVisible(true);
  };
  window->contentItem()->setVisible(false);
  // The signal comes from the render thread; the content item as context moves the call to its own
  // thread.
  QObject::connect(window, &QQuickWindow::frameSwapped, window->contentItem(), showContent, Qt::SingleShotConnection);
  QTimer::singleShot(firstFrameWait, window->contentItem(), showContent);
}

} // namespace orvane::WindowFrames
