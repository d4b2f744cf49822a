#pragma once

#include "Model/Results/FilterChipList.h"
#include "Model/Results/PluginIndex.h"
#include "Model/Results/PluginListModel.h"
#include "Model/Results/Slice.h"
#include "Records/PluginFormat.h"
#include "Records/ScanOutcome.h"
#include "Records/ScanSummary.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct ScanModelTesting;

/// The last outcome and the results screen's view of it (`AppModel.results` in QML): the counts
/// and texts of the whole outcome, the three filters (verdict group, format, search text) and the
/// plugins that pass them. Counts are 0 and texts empty while there is no outcome. Main thread
/// only.
///
/// The slice and the format cross into QML as raw values ("Lost", "Native elsewhere", "Fine",
/// "All"; "VST2", "AU", … and "" for every format).
class Results : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY outcomeChanged)
  /// An outcome with at least one plugin: there is something to copy or export.
  Q_PROPERTY(bool hasPlugins READ hasPlugins NOTIFY outcomeChanged)
  Q_PROPERTY(int lostCount READ lostCount NOTIFY outcomeChanged)
  Q_PROPERTY(int coveredCount READ coveredCount NOTIFY outcomeChanged)
  Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY outcomeChanged)
  Q_PROPERTY(double elapsed READ elapsed NOTIFY outcomeChanged)
  /// DisplayNumber::duration of `elapsed`; "" without an outcome.
  Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY outcomeChanged)
  Q_PROPERTY(QStringList unreadableRoots READ unreadableRootList NOTIFY outcomeChanged)

  /// "3 WILL BE LOST", "NOTHING LOST" or "NOTHING TO LOSE".
  Q_PROPERTY(QString headline READ headline NOTIFY outcomeChanged)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY outcomeChanged)
  /// The four counters with digit grouping.
  Q_PROPERTY(QString lostCountText READ lostCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString coveredCountText READ coveredCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString fineCountText READ fineCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString unreadableCountText READ unreadableCountText NOTIFY outcomeChanged)
  /// What the list says when no plugin passes the filters.
  Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY outcomeChanged)
  /// True when the outcome holds plugins of two formats or more.
  Q_PROPERTY(bool showsFormatFilter READ showsFormatFilter NOTIFY outcomeChanged)
  /// One chip per verdict group, in order, titled "Lost · 3"; its value is the slice.
  Q_PROPERTY(orvane::FilterChipList* sliceChips READ sliceChips CONSTANT)
  /// "Any format" (value "") and one chip per format some plugin has, in format order.
  Q_PROPERTY(orvane::FilterChipList* formatChips READ formatChips CONSTANT)

  Q_PROPERTY(QString slice READ sliceRawValue WRITE setSliceRawValue NOTIFY sliceChanged)
  Q_PROPERTY(QString format READ formatRawValue WRITE setFormatRawValue NOTIFY formatChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
  Q_PROPERTY(orvane::PluginListModel* visiblePlugins READ visiblePluginModel CONSTANT)
  Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visiblePluginsChanged)

public:
  /// No outcome, the lost slice, every format, an empty search.
  explicit Results(QObject* parent = nullptr);
  ~Results() override;

  // --- The outcome ---

  /// The outcome on show; null before the first.
  const ScanOutcome* outcome() const { return outcome_.get(); }
  /// Shows `outcome`, the filters as they are.
  void setOutcome(ScanOutcome outcome);
  /// Shows `outcome` the way a finished scan opens it: on openingSlice() of its counts, with
  /// every format; the search text stays.
  void openOutcome(ScanOutcome outcome);

  bool hasOutcome() const { return outcome_ != nullptr; }
  bool hasPlugins() const { return outcome_ && !outcome_->plugins.empty(); }
  const ScanSummary& summary() const { return summary_; }
  int totalCount() const { return count(summary_.total); }
  int universalCount() const { return count(summary_.universal); }
  int nativeCount() const { return count(summary_.native); }
  int intelCount() const { return count(summary_.intel); }
  int legacyCount() const { return count(summary_.legacy); }
  int unreadableCount() const { return count(summary_.unreadable); }
  int lostCount() const { return count(summary_.lost); }
  int coveredCount() const { return count(summary_.covered); }
  int fineCount() const { return count(summary_.fine()); }
  int affectedCount() const { return count(summary_.affected()); }
  /// The outcome's folders that were enabled and existed when it was scanned.
  int scannedFolderCount() const;
  double elapsed() const { return outcome_ ? outcome_->elapsed : 0; }
  QString elapsedText() const;
  QStringList unreadableRootList() const;

  QString headline() const;
  QString subtitle() const;
  QString lostCountText() const;
  QString coveredCountText() const;
  QString fineCountText() const;
  QString unreadableCountText() const;
  QString emptyListText() const;
  bool showsFormatFilter() const { return formatsPresent().size() >= 2; }
  FilterChipList* sliceChips() const { return sliceChips_; }
  FilterChipList* formatChips() const { return formatChips_; }

  /// The formats at least one plugin of the outcome has, in format order; empty without one.
  const std::vector<PluginFormat>& formatsPresent() const { return index_.formatsPresent(); }

  // --- The filters and what passes them ---

  Slice slice() const { return slice_; }
  void setSlice(Slice slice);
  QString sliceRawValue() const { return rawValue(slice_); }
  /// A text that is no slice's raw value is ignored.
  void setSliceRawValue(const QString& raw);

  std::optional<PluginFormat> format() const { return format_; }
  void setFormat(std::optional<PluginFormat> format);
  QString formatRawValue() const;
  /// "" clears the filter; a text that is no format's raw value is ignored.
  void setFormatRawValue(const QString& raw);

  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text);

  /// The outcome's plugins that pass the slice, the format and the search text, in order.
  std::vector<Plugin> visiblePlugins() const;
  PluginListModel* visiblePluginModel() const { return visibleList_; }
  int visibleCount() const;

signals:
  void outcomeChanged();
  void sliceChanged();
  void formatChanged();
  void searchTextChanged();
  void visiblePluginsChanged();

private:
  friend struct ScanModelTesting;

  static int count(std::int64_t value) { return static_cast<int>(value); }

  void install(std::shared_ptr<const ScanOutcome> outcome);
  void refreshVisible();

  std::shared_ptr<const ScanOutcome> outcome_;
  ScanSummary summary_;
  PluginIndex index_;

  Slice slice_ = Slice::lost;
  std::optional<PluginFormat> format_;
  QString searchText_;
  std::string query_; ///< searchText_ trimmed and lower-cased, as the index compares it

  PluginListModel* visibleList_;
  FilterChipList* sliceChips_;
  FilterChipList* formatChips_;
};

} // namespace orvane
