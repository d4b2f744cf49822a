#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvane {

/// The sidebar's legend (`VerdictLegend` in QML): one row per verdict, in verdict order, with
/// its raw value, label, explanation and whether it is affected. Fixed.
class VerdictLegend : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

public:
  enum Role {
    RawValueRole = Qt::UserRole + 1, ///< "universal", "intel", …
    LabelRole,                       ///< "Intel only", …
    ExplanationRole,                 ///< the verdict's one-sentence explanation
    IsAffectedRole,                  ///< Intel-only or 32-bit
  };
  Q_ENUM(Role)

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;
};

} // namespace orvane
