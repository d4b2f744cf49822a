#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace orvane {

/// Where an item's top-left corner lies on a backdrop, in the backdrop's points, kept current
/// whichever ancestor moves it (a sliding banner, a layout making room): a glass panel reads it
/// to sample the backdrop behind it. Checked after each frame's animations, so it follows every
/// move on screen.
class BackdropPlacement : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
  Q_PROPERTY(QQuickItem* backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
  Q_PROPERTY(QPointF origin READ origin NOTIFY originChanged)

public:
  explicit BackdropPlacement(QObject* parent = nullptr);

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  QQuickItem* backdrop() const { return backdrop_; }
  void setBackdrop(QQuickItem* backdrop);
  /// The item's top-left corner in the backdrop's coordinates; (0, 0) while either is missing.
  QPointF origin() const { return origin_; }

signals:
  void itemChanged();
  void backdropChanged();
  void originChanged();

private:
  void followWindow();
  void measure();

  QPointer<QQuickItem> item_;
  QPointer<QQuickItem> backdrop_;
  QPointF origin_;
  QMetaObject::Connection windowConnection_;
  QMetaObject::Connection frameConnection_;
};

} // namespace orvane
