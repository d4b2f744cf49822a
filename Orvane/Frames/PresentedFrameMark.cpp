#include "Frames/PresentedFrameMark.h"

#include "Base/Trace.h"

#include <QObject>
#include <QQuickWindow>

#include <atomic>
#include <utility>

namespace orvane::PresentedFrameMark {

namespace {

// Lives on the GUI thread as the window's child; its two steps run on the render thread.
class Mark final : public QObject {
public:
  Mark(QQuickWindow* window, std::string label) : QObject(window), label_(std::move(label)) {
    // A frame already past its synchronisation was built from the window as it was before.
    connect(window, &QQuickWindow::beforeSynchronizing, this, [this] { isSynced_.store(true); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this,
            [this] {
              if (!isSynced_.load() || isWritten_.exchange(true)) return;
              Trace::mark(label_);
              QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    window->update();
  }

private:
  const std::string label_;
  std::atomic<bool> isSynced_{false};
  std::atomic<bool> isWritten_{false};
};

} // namespace

void markNextPresented(QQuickWindow* window, std::string label) {
  if (!Trace::enabled() || window == nullptr) return;
  new Mark(window, std::move(label));
}

} // namespace orvane::PresentedFrameMark
