#include "App/WindowFrames.h"

#include "Frames/FramePacer.h"
#include "Frames/NextPresentedFrame.h"
#include "Model/Scanning/ScanCycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>

namespace orvane::WindowFrames {

namespace {

// How long the content and the scans wait for the first frames at most.
constexpr std::chrono::milliseconds firstFramesWait{3000};

} // namespace

void paceEveryWindow(ScanCycle& scan) {
  for (QWindow* const topLevel : QGuiApplication::topLevelWindows()) {
    FramePacer* const pacer = FramePacer::attach(qobject_cast<QQuickWindow*>(topLevel));
    if (pacer == nullptr) continue;
    QObject::connect(&scan, &ScanCycle::isScanningChanged, pacer,
                     [pacer, cycle = &scan] { pacer->setSparing(cycle->isScanning()); });
  }
}

void drawContentAfterBareFrame(QQuickWindow* window, ScanCycle& scan) {
  if (window == nullptr || window->contentItem() == nullptr) return;
  scan.setStartsHeld(true);
  const auto releaseScan = [cycle = QPointer<ScanCycle>(&scan)] {
    if (cycle) cycle->setStartsHeld(false);
  };
  const auto showContent = [target = QPointer<QQuickWindow>(window),
                            content = QPointer<QQuickItem>(window->contentItem()), releaseScan] {
    if (!target || !content || content->isVisible()) return;
    content->setVisible(true);
    NextPresentedFrame::whenPresented(target, [releaseScan] {
      QMetaObject::invokeMethod(QCoreApplication::instance(), releaseScan, Qt::QueuedConnection);
    });
  };
  window->contentItem()->setVisible(false);
  QObject::connect(window, &QQuickWindow::frameSwapped, window->contentItem(), showContent, Qt::SingleShotConnection);
  QTimer::singleShot(firstFramesWait, &scan, [showContent, releaseScan] {
    showContent();
    releaseScan();
  });
}

} // namespace orvane::WindowFrames
