#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>

class QQuickWindow;

namespace orvane {

/// Starts a window's frames only when its render thread is free. Qt Quick's threaded loop lets
/// the GUI thread ask for the next frame while the last one is still being drawn, and then
/// waits for it: with software OpenGL that holds the GUI thread (and every queued call, such
/// as a scan's outcome) for most of each frame. The pacer holds such a request back until the
/// frame on the way is on screen, so the GUI thread waits only for the short synchronisation.
///
/// While `isSparing` is true (a scan runs), each frame is also followed by a rest of
/// `restPerFrameCost` times what the last frame cost, so that slow frames leave the cores to
/// the scan; fast frames are barely touched. Lives on the GUI thread, as a child of its window.
class FramePacer : public QObject {
  Q_OBJECT

public:
  /// How long a rest during a scan lasts, per unit of the last frame's cost.
  static constexpr int restPerFrameCost = 4;
  /// A frame that has not reached the screen after this long is taken as lost, and no longer
  /// holds the next one back.
  static constexpr std::chrono::milliseconds lostFrame{2000};

  /// Paces `window` from now on; the pacer is the window's child and goes with it. A window
  /// that has one already keeps it.
  static FramePacer* attach(QQuickWindow* window);

  /// Turns the rests after each frame on or off; off lets a held frame start at once.
  void setSparing(bool isSparing);


protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(QQuickWindow* window);
  static qint64 nowNs();

  /// True when the request for a frame must wait: a frame is on the way, or a rest lasts.
  bool mustHold();
  /// On the GUI thread, once a frame is on screen or a rest is over: asks again for a frame
  /// that was held back.
  void releaseHeld();

  QQuickWindow* window_;
  QTimer restTimer_;
  QTimer lostTimer_;
  bool isSparing_ = false;
  bool isHolding_ = false;
  // Written on the render thread, read on the GUI thread.
  std::atomic<bool> isDrawing_{false};
  std::atomic<qint64> syncStartNs_{0};
  std::atomic<qint64> drawStartNs_{0};
  std::atomic<qint64> lastCostNs_{0};
  std::atomic<qint64> lastSwapNs_{0};
};

} // namespace orvane
