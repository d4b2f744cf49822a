/*
 * Turns a scan outcome and a list of positions into rows that Qt views can read. setRows() stores
 * the shared outcome together with the positions; data() checks the index, resolves the row
 * through plugin() and formats the requested role from that one record. The meta line is built
 * from three pieces, lead, verdict note and problem, and the accessible description reuses the
 * last two, so a change of their wording reaches both. No text is cached: it is built again on
 * every request.
 */
#include "Model/Results/PluginListModel.h"

#include "Model/CoreText.h"
#include "Records/Verdict.h"

#include <QStringList>

#include <string_view>
#include <utility>

namespace orvane {

namespace {

using CoreText::fromPath;
using CoreText::fromUtf8;

QString optionalText(const std::optional<std::string>& text) { return text ? fromUtf8(*text) : QString(); }

// With both known the lead reads "Acme · 1.2"; a single known part stands alone, without a
// separator. The bundle name appears only when both are absent: a vendor that is present but empty
// still counts as a part.
QString metaLead(const Plugin& plugin) {
  QStringList parts;
  if (plugin.vendor) parts << fromUtf8(*plugin.vendor);
  if (plugin.version) parts << fromUtf8(*plugin.version);
  if (parts.isEmpty()) return fromPath(plugin.bundleName);
  return parts.join(QStringLiteral(" \u00B7 "));
}

// The note opens with its own separator because it is appended straight to the lead. An unaffected
// plugin gets an empty string, so the joined line shows no stray dot.
QString metaVerdictNote(const Plugin& plugin) {
  if (!isAffected(plugin.verdict)) return {};
  const std::vector<PluginFormat> alternatives = plugin.nativeAlternatives();
  if (alternatives.empty()) return QStringLiteral(" \u00B7 no native version installed \u2014 lost after macOS 27");
  return QStringLiteral(" \u00B7 installed natively as ") + PluginListModel::alternativesText(alternatives) +
         QStringLiteral(" \u2014 nothing lost");
}

QString metaProblem(const Plugin& plugin) {
  return plugin.problem ? QStringLiteral(" \u00B7 ") + fromUtf8(*plugin.problem) : QString();
}

// What a screen reader says for the row: name, format, the lead of the meta line (vendor and
// version, or the bundle name) and the verdict, each a phrase of its own.
QString accessibleName(const Plugin& plugin) {
  QStringList parts{fromUtf8(plugin.name), fromUtf8(label(plugin.format))};
  if (plugin.vendor) parts << fromUtf8(*plugin.vendor);
  if (plugin.version) parts << fromUtf8(*plugin.version);
  // The same fallback as in metaLead(), but vendor and version stay separate parts here so that
  // the comma join makes each its own phrase.
  if (!plugin.vendor && !plugin.version) parts << fromPath(plugin.bundleName);
  parts << fromUtf8(label(plugin.verdict));
  return parts.join(QStringLiteral(", "));
}

// The rest of the meta line: the note on native copies and the problem, without the lead's
// separator.
QString accessibleDescription(const Plugin& plugin) {
  QString rest = metaVerdictNote(plugin) + metaProblem(plugin);
  const QString separator = QStringLiteral(" \u00B7 ");
  // Both pieces can open with the separator and only the leading one goes: " · A" and " · B"
  // become "A · B". Without a verdict note it is the problem text that loses its separator.
  if (rest.startsWith(separator)) rest.remove(0, separator.size());
  return rest;
}

} // namespace

PluginListModel::PluginListModel(QObject* parent) : QAbstractListModel(parent) {}

void PluginListModel::setRows(std::shared_ptr<const ScanOutcome> outcome, std::vector<std::size_t> rows) {
  // Taken before the reset because count() reads rows_, which is replaced below.
  const int before = count();
  beginResetModel();
  outcome_ = std::move(outcome);
  // Positions mean nothing without an outcome, so a null one leaves the model empty whatever rows
  // were passed.
  rows_ = outcome_ ? std::move(rows) : std::vector<std::size_t>{};
  endResetModel();
  // Sent after endResetModel(), when handlers can already read the new rows. A reset to the same
  // number of rows sends no count signal.
  if (count() != before) emit countChanged();
}

// Both steps are bounds-checked: the row against rows_, then its stored position against the
// plugins, so with 3 plugins a position of 3 gives null. The pointer refers into the shared
// outcome and must not be kept beyond it.
const Plugin* PluginListModel::plugin(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !outcome_) return nullptr;
  const std::size_t position = rows_[static_cast<std::size_t>(row)];
  if (position >= outcome_->plugins.size()) return nullptr;
  return &outcome_->plugins[position];
}

// The list is flat: a valid parent is itself a row, and rows have no children.
int PluginListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant PluginListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Plugin* shown = plugin(index.row());
  if (!shown) return {};
  const Plugin& p = *shown;
  switch (role) {
  case Qt::DisplayRole:
  case NameRole: return fromUtf8(p.name);
  case VendorRole: return optionalText(p.vendor);
  case VersionRole: return optionalText(p.version);
  case FormatRole: return fromUtf8(rawValue(p.format));
  case FormatLabelRole: return fromUtf8(label(p.format));
  case VerdictRole: return fromUtf8(rawValue(p.verdict));
  case VerdictLabelRole: return fromUtf8(label(p.verdict));
  case VerdictExplanationRole: return fromUtf8(explanation(p.verdict));
  case ArchsRole: return archsText(p);
  case NativeAlternativesRole: return alternativesText(p.nativeAlternatives());
  case MetaLeadRole: return metaLead(p);
  case MetaVerdictNoteRole: return metaVerdictNote(p);
  case PathRole: return fromPath(p.path);
  case BundleNameRole: return fromPath(p.bundleName);
  case ProblemRole: return optionalText(p.problem);
  case IsAffectedRole: return isAffected(p.verdict);
  case IsLostRole: return p.isLost();
  case IsCoveredRole: return p.isCovered();
  case MetaProblemRole: return metaProblem(p);
  case MetaLineRole: return metaLead(p) + metaVerdictNote(p) + metaProblem(p);
  case AccessibleNameRole: return accessibleName(p);
  case AccessibleDescriptionRole: return accessibleDescription(p);
  default: return {};
  }
}

QHash<int, QByteArray> PluginListModel::roleNames() const {
  // These names replace Qt's defaults, so QML delegates reach the plugin's name as "name", not
  // "display". Renaming an entry breaks the delegates that use it.
  return {
      {NameRole, "name"},
      {VendorRole, "vendor"},
      {VersionRole, "version"},
      {FormatRole, "format"},
      {FormatLabelRole, "formatLabel"},
      {VerdictRole, "verdict"},
      {VerdictLabelRole, "verdictLabel"},
      {VerdictExplanationRole, "verdictExplanation"},
      {ArchsRole, "archs"},
      {NativeAlternativesRole, "nativeAlternatives"},
      {MetaLeadRole, "metaLead"},
      {MetaVerdictNoteRole, "metaVerdictNote"},
      {PathRole, "path"},
      {BundleNameRole, "bundleName"},
      {ProblemRole, "problem"},
      {IsAffectedRole, "isAffected"},
      {IsLostRole, "isLost"},
      {IsCoveredRole, "isCovered"},
      {MetaProblemRole, "metaProblem"},
      {MetaLineRole, "metaLine"},
      {AccessibleNameRole, "accessibleName"},
      {AccessibleDescriptionRole, "accessibleDescription"},
  };
}

QString PluginListModel::alternativesText(const std::vector<PluginFormat>& formats) {
  if (formats.empty()) return {};
  QStringList labels;
  for (PluginFormat format : formats) labels << fromUtf8(label(format));
  // A single label must leave here, or the join below would be empty and the text would begin with
  // " and ".
  if (labels.size() == 1) return labels.front();
  const QString last = labels.takeLast();
  return labels.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString PluginListModel::archsText(const Plugin& plugin) {
  // The dash stands for an absent list only; a list that is present but empty joins to an empty
  // string.
  if (!plugin.archs) return QStringLiteral("\u2014");
  QStringList names;
  for (Arch arch : *plugin.archs) names << fromUtf8(rawValue(arch));
  return names.join(QStringLiteral(" + "));
}

} // namespace orvane
