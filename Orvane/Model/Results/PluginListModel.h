#pragma once

#include "Records/ScanOutcome.h"

#include <QAbstractListModel>

#include <cstddef>
#include <memory>
#include <vector>

namespace orvane {

/// The rows of the results list: the visible plugins of the model's outcome, in order. Read
/// only; `ScanModel` sets the rows whenever the outcome or a filter changes.
class PluginListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  enum Role {
    NameRole = Qt::UserRole + 1,
    VendorRole,             ///< "" when absent
    VersionRole,            ///< "" when absent
    FormatRole,             ///< raw value: "VST2", "AU", …
    FormatLabelRole,        ///< "Audio Unit" for AU, else the raw value
    VerdictRole,            ///< raw value: "universal", "intel", …
    VerdictLabelRole,       ///< "Intel only", …
    VerdictExplanationRole, ///< the verdict's one-sentence explanation
    ArchsRole,              ///< raw architecture names joined with " + ", or "—" when unknown
    NativeAlternativesRole, ///< format labels: "Audio Unit", "VST2 and VST3", "VST2, VST3 and Audio Unit"; "" when none
    MetaLeadRole,           ///< vendor and version joined with " · ", or the bundle name when neither is known
    MetaVerdictNoteRole,    ///< for affected plugins the sentence on native copies, starting " · "; else ""
    PathRole,
    BundleNameRole,
    ProblemRole,            ///< "" when none
    IsAffectedRole,
    IsLostRole,
    IsCoveredRole,
    MetaProblemRole,        ///< " · " and the problem text; "" when none
    MetaLineRole,           ///< the whole meta line as plain text: lead, verdict note, problem
    AccessibleNameRole,     ///< for assistive technology: "Name, VST3, Vendor, 1.2, Intel only"; the
                            ///< bundle name stands in for vendor and version when both are unknown
    AccessibleDescriptionRole, ///< the meta line after its lead: verdict note and problem; "" for none
  };
  Q_ENUM(Role)

  explicit PluginListModel(QObject* parent = nullptr);

  /// Replaces all rows: `rows` are positions into the outcome's plugins. A reset of the model.
  void setRows(std::shared_ptr<const ScanOutcome> outcome, std::vector<std::size_t> rows);

  int count() const { return static_cast<int>(rows_.size()); }

  /// The plugin shown in `row`; null when out of range.
  const Plugin* plugin(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  /// "Audio Unit"; "VST2 and VST3"; "VST2, VST3 and Audio Unit"; "" for none.
  static QString alternativesText(const std::vector<PluginFormat>& formats);
  /// "x86_64 + arm64", or "—" when the record has no architecture list.
  static QString archsText(const Plugin& plugin);

signals:
  void countChanged();

private:
  std::shared_ptr<const ScanOutcome> outcome_;
  std::vector<std::size_t> rows_;
};

} // namespace orvane
