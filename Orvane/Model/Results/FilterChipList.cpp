/*
 * Serves one row of filter chips to the view, keeping the chips and the chosen value separately.
 * data() compares the two on request, so either setter can be called first.
 */
#include "Model/Results/FilterChipList.h"

#include <utility>

namespace orvane {

void FilterChipList::setChips(std::vector<Chip> chips) {
  if (chips == chips_) return;
  beginResetModel();
  chips_ = std::move(chips);
  endResetModel();
}

void FilterChipList::setChosenValue(const QString& value) {
  if (value == chosen_) return;
  // Kept even while there are no chips, so that chips set later show the right one as on.
  chosen_ = value;
  if (chips_.empty()) return;
  // Names only IsOnRole, since titles and values stay; both the chip left and the one chosen need
  // redrawing.
  emit dataChanged(index(0), index(rowCount() - 1), {IsOnRole});
}

int FilterChipList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(chips_.size());
}

QVariant FilterChipList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Chip& chip = chips_[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case TitleRole: return chip.title;
  case ValueRole: return chip.value;
  case IsOnRole: return chip.value == chosen_;
  default: return {};
  }
}

QHash<int, QByteArray> FilterChipList::roleNames() const {
  return {{TitleRole, "title"}, {ValueRole, "value"}, {IsOnRole, "isOn"}};
}

} // namespace orvane
