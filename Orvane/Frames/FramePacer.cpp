/*
 * Filters the window's update requests on the GUI thread and swallows those that come while a
 * frame is being drawn or a rest lasts. Handlers on the render thread record when a frame starts
 * and is swapped, and mustHold() decides from these times. A swallowed request survives only as a
 * flag, so releaseHeld(), run after a swap or when a timer ends, has to ask the window again.
 */
#include "Frames/FramePacer.h"

#include "Frames/WallClockAnimations.h"

#include <QEvent>
#include <QQuickWindow>

namespace orvane {

FramePacer* FramePacer::attach(QQuickWindow* window) {
  if (window == nullptr) return nullptr;
  if (auto* const existing = window->findChild<FramePacer*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  return new FramePacer(window);
}

FramePacer::FramePacer(QQuickWindow* window) : QObject(window), window_(window) {
  restTimer_.setSingleShot(true);
  restTimer_.setTimerType(Qt::PreciseTimer);
  connect(&restTimer_, &QTimer::timeout, this, &FramePacer::releaseHeld);
  lostTimer_.setSingleShot(true);
  connect(&lostTimer_, &QTimer::timeout, this, &FramePacer::releaseHeld);

  // The render thread's side: direct calls, so they run there, between the frame's steps.
  connect(window, &QQuickWindow::beforeSynchronizing, this, [this] { syncStartNs_.store(nowNs()); },
          Qt::DirectConnection);
  connect(window, &QQuickWindow::beforeRendering, this,
          [this] {
            drawStartNs_.store(nowNs());
            isDrawing_.store(true);
          },
          Qt::DirectConnection);
  connect(window, &QQuickWindow::frameSwapped, this,
          [this] {
            const qint64 now = nowNs();
            const qint64 start = syncStartNs_.load();
            lastCostNs_.store(start > 0 && now > start ? now - start : 0);
            lastSwapNs_.store(now);
            // Cleared after the cost and the swap time are stored, so a GUI thread that sees no
            // drawing also reads this frame's figures.
            isDrawing_.store(false);
            QMetaObject::invokeMethod(this, &FramePacer::releaseHeld, Qt::QueuedConnection);
          },
          Qt::DirectConnection);
  window->installEventFilter(this);
}

qint64 FramePacer::nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void FramePacer::setSparing(bool isSparing) {
  if (isSparing == isSparing_) return;
  isSparing_ = isSparing;
  if (!isSparing_ && restTimer_.isActive()) {
    restTimer_.stop();
    releaseHeld();
  }
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
  if (mustHold()) {
    isHolding_ = true;
    return true;
  }
  // The frame starts now: it shows the animations as they are at this moment.
  WallClockAnimations::advanceToNow();
  return false;
}

bool FramePacer::mustHold() {
  const qint64 now = nowNs();
  if (isDrawing_.load()) {
    const qint64 drawingFor = now - drawStartNs_.load();
    const qint64 lostAfter = std::chrono::nanoseconds(lostFrame).count();
    if (drawingFor < lostAfter) {
      // The extra millisecond makes up for the division rounding down: after 500 ms of drawing the
      // timer is set to 1501 ms, just past the limit.
      if (!lostTimer_.isActive()) lostTimer_.start(static_cast<int>((lostAfter - drawingFor) / 1'000'000 + 1));
      return true;
    }
  }
  if (restTimer_.isActive()) return true;
  if (!isSparing_) return false;
  // A frame that cost 30 ms rests until 120 ms after its swap; when asked 20 ms after the swap,
  // the timer below gets 100 ms, rounded up so as not to end early.
  const qint64 restEnd = lastSwapNs_.load() + restPerFrameCost * lastCostNs_.load();
  if (restEnd <= now) return false;
  restTimer_.start(static_cast<int>((restEnd - now + 999'999) / 1'000'000));
  return true;
}

void FramePacer::releaseHeld() {
  if (!isDrawing_.load()) lostTimer_.stop();
  // Right after a swap mustHold() may start a rest here; the flag then stays set for the timer's
  // call.
  if (!isHolding_ || mustHold()) return;
  isHolding_ = false;
  window_->requestUpdate();
}

} // namespace orvane
