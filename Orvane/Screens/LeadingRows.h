#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace orvane {

/// The first `limit` rows of another list model (`sourceModel`), roles and all (`LeadingRows` in
/// QML), so that a view makes only the rows it shows.
class LeadingRows : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)

public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  int limit() const { return limit_; }
  /// Below 0 counts as 0.
  void setLimit(int limit);

  void setSourceModel(QAbstractItemModel* source) override;

signals:
  void limitChanged();

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  int limit_ = 0;
  std::vector<QMetaObject::Connection> watching_;
};

} // namespace orvane
