#pragma once

#include "Banner.h"
#include "PluginIndex.h"
#include "PluginListModel.h"
#include "Records/PluginFormat.h"
#include "Records/ScanOutcome.h"
#include "Records/ScanRoot.h"
#include "Records/ScanSummary.h"
#include "Slice.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class DesktopServices;
class FolderAccess;
class PluginScanner;
struct ScanModelTesting;

/// The observable state behind the app window: the folder list and its storage, the last
/// outcome, the live progress of a scan, the result filters and the banner on show. Lives on
/// the main thread; every property and command is main-thread only. The scan thread never
/// touches the model: it gets copies and posts its results back.
///
/// Paths: the core holds them as bytes (std::string). The model turns them into QString with
/// QFile::decodeName and back with QFile::encodeName; every other core text (names, vendors,
/// reports) is UTF-8 and goes through QString::fromStdString / toStdString. Commands that take
/// a path from QML compare it with the decoded form of each folder's path.
///
/// For QML, `roots` is a list of maps, one per folder in list order, with the keys
/// "path" (string), "displayPath" (the "~" form), "isEnabled", "exists" and "needsAccess"
/// (bools; needsAccess is true when the last outcome lists the folder as unreadable). Its
/// change signal also fires when a new outcome changes needsAccess. The visible plugins are a
/// PluginListModel; the format filter is a raw value ("" for all formats); the slice is its
/// raw value ("Lost", "Native elsewhere", "Fine", "All").
///
/// The library does not link Qt Qml: the app's QML module exposes the model as a singleton
/// with QML_FOREIGN, whose create() hands out the app's instance under C++ ownership.
class ScanModel : public QObject {
  Q_OBJECT

  // The folder list.
  Q_PROPERTY(QVariantList roots READ rootList NOTIFY rootsChanged)
  Q_PROPERTY(int enabledRootCount READ enabledRootCount NOTIFY rootsChanged)

  // The last outcome; counts are 0 and texts empty while there is none.
  Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY outcomeChanged)
  Q_PROPERTY(int totalCount READ totalCount NOTIFY outcomeChanged)
  Q_PROPERTY(int universalCount READ universalCount NOTIFY outcomeChanged)
  Q_PROPERTY(int nativeCount READ nativeCount NOTIFY outcomeChanged)
  Q_PROPERTY(int intelCount READ intelCount NOTIFY outcomeChanged)
  Q_PROPERTY(int legacyCount READ legacyCount NOTIFY outcomeChanged)
  Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY outcomeChanged)
  Q_PROPERTY(int lostCount READ lostCount NOTIFY outcomeChanged)
  Q_PROPERTY(int coveredCount READ coveredCount NOTIFY outcomeChanged)
  Q_PROPERTY(int fineCount READ fineCount NOTIFY outcomeChanged)
  Q_PROPERTY(int affectedCount READ affectedCount NOTIFY outcomeChanged)
  /// The outcome's folders that were enabled and existed when it was scanned.
  Q_PROPERTY(int scannedFolderCount READ scannedFolderCount NOTIFY outcomeChanged)
  Q_PROPERTY(double elapsed READ elapsed NOTIFY outcomeChanged)
  /// Fmt::duration of `elapsed`; "" without an outcome.
  Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY outcomeChanged)
  Q_PROPERTY(QStringList unreadableRoots READ unreadableRootList NOTIFY outcomeChanged)
  /// One map per format some plugin has, in format order: {"rawValue": "AU", "label": "Audio Unit"}.
  Q_PROPERTY(QVariantList formatsPresent READ formatsPresentList NOTIFY outcomeChanged)

  // The results screen's texts, from the counts of the whole outcome (filters leave them be).
  /// "3 WILL BE LOST", "NOTHING LOST" or "NOTHING TO LOSE".
  Q_PROPERTY(QString headline READ headline NOTIFY outcomeChanged)
  /// The sentences under the headline: totals, folders and time, then the lost and covered notes.
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY outcomeChanged)
  /// The four counters with digit grouping.
  Q_PROPERTY(QString lostCountText READ lostCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString coveredCountText READ coveredCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString fineCountText READ fineCountText NOTIFY outcomeChanged)
  Q_PROPERTY(QString unreadableCountText READ unreadableCountText NOTIFY outcomeChanged)
  /// One map per verdict group, in order: {"title": "Lost · 3", "slice": "Lost"}.
  Q_PROPERTY(QVariantList sliceChips READ sliceChips NOTIFY outcomeChanged)
  /// "Any format" ({"title", "rawValue": ""}) and then one map per entry of formatsPresent.
  Q_PROPERTY(QVariantList formatChips READ formatChips NOTIFY outcomeChanged)
  /// True when the outcome holds plugins of two formats or more.
  Q_PROPERTY(bool showsFormatFilter READ showsFormatFilter NOTIFY outcomeChanged)
  /// What the list says when no plugin passes the filters.
  Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY outcomeChanged)

  // The scan under way.
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
  Q_PROPERTY(qint64 progressFound READ progressFound NOTIFY progressChanged)
  Q_PROPERTY(qint64 progressInspected READ progressInspected NOTIFY progressChanged)
  Q_PROPERTY(QString progressCurrent READ progressCurrent NOTIFY progressChanged)

  // The result filters and what passes them.
  Q_PROPERTY(QString slice READ sliceRawValue WRITE setSliceRawValue NOTIFY sliceChanged)
  Q_PROPERTY(QString format READ formatRawValue WRITE setFormatRawValue NOTIFY formatChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
  Q_PROPERTY(orvane::PluginListModel* visiblePlugins READ visiblePluginModel CONSTANT)
  Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visiblePluginsChanged)

  // The banner on show; empty texts and "" id while there is none.
  Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY bannerChanged)
  Q_PROPERTY(QString bannerId READ bannerId NOTIFY bannerChanged)
  /// "info", "warning" or "success"; "" without a banner.
  Q_PROPERTY(QString bannerKind READ bannerKind NOTIFY bannerChanged)
  Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY bannerChanged)
  Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY bannerChanged)
  /// "" when the banner has no action.
  Q_PROPERTY(QString bannerActionTitle READ bannerActionTitle NOTIFY bannerChanged)
  /// True when the banner has both an action title and an action.
  Q_PROPERTY(bool bannerHasAction READ bannerHasAction NOTIFY bannerChanged)

public:
  /// Every field at its initial value: the default folders, no outcome, lost slice, all
  /// formats, empty search, no banner. Reads nothing from the stored settings. Both services
  /// must outlive the model.
  ScanModel(DesktopServices& services, FolderAccess& folderAccess, QObject* parent = nullptr);
  ~ScanModel() override;

  // --- Folder list ---

  const std::vector<ScanRoot>& roots() const { return roots_; }
  QVariantList rootList() const;
  /// Folders both enabled and existing.
  int enabledRootCount() const;

  /// Reopens the folder permissions, then replaces the folder list with the stored one, each
  /// folder's `exists` asked anew. No stored list, or bytes that do not decode, leave the list as
  /// it is. Not saved back.
  Q_INVOKABLE void loadConfig();
  /// Stores the folder list under "scanRoots" as a compact JSON array. Fails silently.
  Q_INVOKABLE void saveConfig();
  /// Asks for a folder and appends it, enabled and existing, unless it is already listed.
  Q_INVOKABLE void addRoot();
  /// Removes every folder with this path (saving the list even when none was there) and
  /// forgets its permission.
  Q_INVOKABLE void removeRoot(const QString& path);
  /// Flips `isEnabled` of the first folder with this path; no such folder changes nothing.
  Q_INVOKABLE void toggleRoot(const QString& path);

  // --- Scanning ---

  bool isScanning() const { return isScanning_; }
  const ScanProgress& progress() const { return progress_; }
  qint64 progressFound() const { return progress_.found; }
  qint64 progressInspected() const { return progress_.inspected; }
  QString progressCurrent() const;
  /// True while a scan runs: the scanner is dropped when its outcome is taken in.
  bool hasScanner() const { return scanner_ != nullptr; }

  /// Starts a scan of the folder list on a background thread, unless one is under way.
  Q_INVOKABLE void startScan();
  /// Asks the running scan, if any, to stop; its outcome arrives as usual.
  Q_INVOKABLE void stopScan();
  /// Asks for permission to read `path`, lists the folder the user picked if it is missing, and
  /// scans again. A cancelled panel changes nothing.
  Q_INVOKABLE void grantAccess(const QString& path);

  /// The slice a finished scan opens on: lost when any plugin is lost, else covered when any is
  /// covered, else all.
  static Slice openingSlice(const ScanSummary& summary);
  /// The warning banner for folders the scan could not read; `action` runs on its button.
  static Banner permissionBanner(const std::vector<std::string>& unreadableRoots, std::function<void()> action);

  // --- Outcome and results ---

  /// The last finished scan's outcome; null before the first.
  const ScanOutcome* outcome() const { return outcome_.get(); }
  /// Replaces the outcome without touching the filters or the banner (the design preview's way
  /// in; a scan goes through its own finishing step).
  void setOutcome(ScanOutcome outcome);

  bool hasOutcome() const { return outcome_ != nullptr; }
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
  int scannedFolderCount() const;
  double elapsed() const { return outcome_ ? outcome_->elapsed : 0; }
  QString elapsedText() const;
  QStringList unreadableRootList() const;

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
  int visibleCount() const { return visibleList_->count(); }

  /// The formats at least one plugin of the outcome has, in format order; empty without one.
  const std::vector<PluginFormat>& formatsPresent() const { return index_.formatsPresent(); }
  QVariantList formatsPresentList() const;

  // --- Presentation of the results (ScanModelPresentation.cpp) ---

  static QString headlineFor(const ScanSummary& summary);
  /// `elapsedText` is the Fmt::duration form, "" without an outcome.
  static QString subtitleFor(const ScanSummary& summary, int scannedFolders, const QString& elapsedText);
  /// Fmt::integer, or plain digits when that gives nothing.
  static QString counterText(std::int64_t value);
  static QString emptyListTextFor(bool hasPlugins);

  QString headline() const { return headlineFor(summary_); }
  QString subtitle() const { return subtitleFor(summary_, scannedFolderCount(), elapsedText()); }
  QString lostCountText() const { return counterText(summary_.lost); }
  QString coveredCountText() const { return counterText(summary_.covered); }
  QString fineCountText() const { return counterText(summary_.fine()); }
  QString unreadableCountText() const { return counterText(summary_.unreadable); }
  QVariantList sliceChips() const;
  QVariantList formatChips() const;
  bool showsFormatFilter() const { return formatsPresent().size() >= 2; }
  QString emptyListText() const { return emptyListTextFor(summary_.total > 0); }

  /// Puts the text report of every plugin on the clipboard and says so. Does nothing without
  /// plugins.
  Q_INVOKABLE void copyList();
  /// Asks where to save the CSV of every plugin, writes it and says how that went. Does nothing
  /// without plugins or when the panel is cancelled.
  Q_INVOKABLE void exportCSV();
  /// Shows the file or bundle selected in the file manager.
  Q_INVOKABLE void revealPath(const QString& path);
  /// Puts exactly `path` on the clipboard as plain text.
  Q_INVOKABLE void copyPath(const QString& path);

  /// The clock for the exported file's suggested name; the current time by default.
  void setNow(std::function<QDateTime()> now);

  // --- Banner ---

  const std::optional<Banner>& banner() const { return banner_; }
  /// Replaces the banner on show (none clears it).
  void setBanner(std::optional<Banner> banner);
  bool hasBanner() const { return banner_.has_value(); }
  QString bannerId() const;
  QString bannerKind() const;
  QString bannerTitle() const;
  QString bannerMessage() const;
  QString bannerActionTitle() const;
  bool bannerHasAction() const;

  Q_INVOKABLE void dismissBanner();
  /// Runs the banner's action, if it has one. The banner stays unless the action replaces it.
  Q_INVOKABLE void runBannerAction();

signals:
  void rootsChanged();
  void outcomeChanged();
  void isScanningChanged();
  void progressChanged();
  void sliceChanged();
  void formatChanged();
  void searchTextChanged();
  void visiblePluginsChanged();
  void bannerChanged();
  /// A scan's outcome has been taken in, on the main thread.
  void scanFinished();

private:
  friend struct ScanModelTesting;

  static int count(std::int64_t value) { return static_cast<int>(value); }

  /// Every write of the folder list goes through here: it saves unless the list is being restored.
  void assignRoots(std::vector<ScanRoot> roots);
  /// True when some folder's decoded path equals `path`.
  bool hasRoot(const QString& path) const;

  void installOutcome(ScanOutcome outcome);
  void refreshVisible();

  /// Takes a scan's outcome in, on the main thread.
  void finish(ScanOutcome outcome);
  void applyProgress(const ScanProgress& report);
  static void runScan(std::shared_ptr<PluginScanner> scanner, std::vector<ScanRoot> roots, QPointer<ScanModel> model);

  DesktopServices& services_;
  FolderAccess& folderAccess_;
  std::function<QDateTime()> now_;

  std::vector<ScanRoot> roots_;
  bool isRestoringConfig_ = false;

  std::shared_ptr<const ScanOutcome> outcome_;
  ScanSummary summary_;
  PluginIndex index_;

  ScanProgress progress_;
  bool isScanning_ = false;
  std::shared_ptr<PluginScanner> scanner_;

  Slice slice_ = Slice::lost;
  std::optional<PluginFormat> format_;
  QString searchText_;
  std::string query_; ///< searchText_ trimmed and lower-cased, as the index compares it
  PluginListModel* visibleList_;

  std::optional<Banner> banner_;
};

} // namespace orvane
