/*
 * Serves the fixed verdict list as a flat, read-only model. A row number is the index into
 * allVerdicts, and the role picks which text or flag of that verdict is returned.
 */
#include "Screens/VerdictLegend.h"

#include "Model/CoreText.h"
#include "Records/Verdict.h"

namespace orvane {

int VerdictLegend::rowCount(const QModelIndex& parent) const {
  // List items have no children, so a valid parent has to report 0 rows.
  return parent.isValid() ? 0 : static_cast<int>(allVerdicts.size());
}

QVariant VerdictLegend::data(const QModelIndex& index, int role) const {
  // Rejects invalid, foreign and out-of-range indexes, which keeps the array access below in
  // bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Verdict verdict = allVerdicts[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case LabelRole: return CoreText::fromUtf8(label(verdict));
  case RawValueRole: return CoreText::fromUtf8(rawValue(verdict));
  case ExplanationRole: return CoreText::fromUtf8(explanation(verdict));
  case IsAffectedRole: return isAffected(verdict);
  default: return {};
  }
}

QHash<int, QByteArray> VerdictLegend::roleNames() const {
  return {{RawValueRole, "rawValue"},
          {LabelRole, "label"},
          {ExplanationRole, "explanation"},
          {IsAffectedRole, "isAffected"}};
}

} // namespace orvane
