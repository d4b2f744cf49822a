#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace orvane {

/// One row of filter chips of the results screen: each chip's title, the filter value it
/// chooses and whether that value is the one chosen now. Main thread only.
class FilterChipList : public QAbstractListModel {
  Q_OBJECT

public:
  enum Role {
    TitleRole = Qt::UserRole + 1,
    ValueRole, ///< the raw value the chip sets the filter to
    IsOnRole,  ///< the filter holds the chip's value now
  };
  Q_ENUM(Role)

  struct Chip {
    QString title;
    QString value;
    bool operator==(const Chip&) const = default;
  };

  using QAbstractListModel::QAbstractListModel;

  const std::vector<Chip>& chips() const { return chips_; }
  /// Replaces the chips; a reset of the model, unless they are the same.
  void setChips(std::vector<Chip> chips);
  /// The value the filter holds now.
  void setChosenValue(const QString& value);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  std::vector<Chip> chips_;
  QString chosen_;
};

} // namespace orvane
