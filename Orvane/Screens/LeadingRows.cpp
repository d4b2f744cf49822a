/*
 * Keeps only the top-level source rows whose position is below the limit. The base proxy does the
 * mapping; this code asks for a new filter pass whenever the limit or the source's row positions
 * change.
 */
#include "Screens/LeadingRows.h"

#include <algorithm>

namespace orvane {

void LeadingRows::setLimit(int limit) {
  // Clamped before the comparison, so -3 on a limit of 0 changes nothing and emits nothing.
  limit = std::max(limit, 0);
  if (limit == limit_) return;
  limit_ = limit;
  invalidateRowsFilter();
  emit limitChanged();
}

void LeadingRows::setSourceModel(QAbstractItemModel* source) {
  for (const QMetaObject::Connection& connection : watching_) disconnect(connection);
  watching_.clear();
  QSortFilterProxyModel::setSourceModel(source);
  if (source == nullptr) return;
  // A row's place, not its content, decides: rows added, taken away or moved shift the others.
  const auto refilter = [this] { invalidateRowsFilter(); };
  // With a limit of 3, a row inserted at 0 pushes the old row 2 to 3, which must then drop out
  // although its data is unchanged.
  watching_ = {connect(source, &QAbstractItemModel::rowsInserted, this, refilter),
               connect(source, &QAbstractItemModel::rowsRemoved, this, refilter),
               connect(source, &QAbstractItemModel::rowsMoved, this, refilter)};
}

bool LeadingRows::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return !sourceParent.isValid() && sourceRow < limit_;
}

} // namespace orvane
