#include "Kit/BackdropPlacement.h"

#include <QQuickWindow>

namespace orvane {

BackdropPlacement::BackdropPlacement(QObject* parent) : QObject(parent) {}

void BackdropPlacement::setItem(QQuickItem* item) {
  if (item_ == item) return;
  if (item_) disconnect(windowConnection_);
  item_ = item;
  if (item_) windowConnection_ = connect(item_, &QQuickItem::windowChanged, this, &BackdropPlacement::followWindow);
  followWindow();
  emit itemChanged();
}

void BackdropPlacement::setBackdrop(QQuickItem* backdrop) {
  if (backdrop_ == backdrop) return;
  backdrop_ = backdrop;
  measure();
  emit backdropChanged();
}

void BackdropPlacement::followWindow() {
  disconnect(frameConnection_);
  if (item_ && item_->window()) {
    // Emitted on the GUI thread once the frame's animations and layouts are done, before the
    // scene is handed to the renderer: a new origin still reaches this frame.
    frameConnection_ = connect(item_->window(), &QQuickWindow::afterAnimating, this, &BackdropPlacement::measure);
  }
  measure();
}

void BackdropPlacement::measure() {
  const QPointF origin = item_ && backdrop_ ? item_->mapToItem(backdrop_, QPointF(0, 0)) : QPointF();
  if (origin == origin_) return;
  origin_ = origin;
  emit originChanged();
}

} // namespace orvane
