/*
 * Runs a callback once, from a child object of the window that waits for a synchronisation and
 * then for a swap. After the callback the object queues its own deletion to the GUI thread, and
 * the trace marks are built on the same path.
 */
#include "Frames/NextPresentedFrame.h"

#include "Base/Trace.h"

#include <QObject>
#include <QQuickWindow>

#include <atomic>
#include <utility>

namespace orvane::NextPresentedFrame {

namespace {

// Lives on the GUI thread as the window's child; its two steps run on the render thread.
class Watch final : public QObject {
public:
  Watch(QQuickWindow* window, std::function<void()> onRenderThread)
      : QObject(window), onRenderThread_(std::move(onRenderThread)) {
    connect(window, &QQuickWindow::beforeSynchronizing, this, [this] { isSynced_.store(true); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this,
            [this] {
              // The order of the tests matters: a swap that comes too early returns before the
              // exchange and leaves isDone_ unset, while one that comes before the queued deletion
              // finds it set.
              if (!isSynced_.load() || isDone_.exchange(true)) return;
              onRenderThread_();
              QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    window->update();
  }

private:
  const std::function<void()> onRenderThread_;
  std::atomic<bool> isSynced_{false};
  std::atomic<bool> isDone_{false};
};

} // namespace

void whenPresented(QQuickWindow* window, std::function<void()> onRenderThread) {
  if (window == nullptr || !onRenderThread) return;
  new Watch(window, std::move(onRenderThread));
}

void mark(QQuickWindow* window, std::string label) {
  if (!Trace::enabled() || window == nullptr) return;
  whenPresented(window, [label = std::move(label)] { Trace::mark(label); });
}

} // namespace orvane::NextPresentedFrame
