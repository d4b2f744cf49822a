#pragma once

#include "Model/Banner/CurrentBanner.h"
#include "Model/Folders/FolderList.h"
#include "Model/Folders/VolumeOffer.h"
#include "Model/Results/Results.h"
#include "Model/Scanning/ScanCycle.h"
#include "Model/Services/DesktopServices.h"
#include "Records/ScanOutcome.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

class FolderAccess;

/// The observable state behind the app window, as a small facade over five parts that QML
/// reads as constant properties: `folders` (the folder list, a list model), `volumes` (the Mac
/// volumes offered while the list has nothing to read), `scan` (the scan under way), `results`
/// (the last outcome and its filters) and `banner` (the message on show). The facade holds what
/// joins them: opening the window, taking an outcome in, granting a blocked folder, copying and
/// exporting the results, and which screen the main pane shows. Main thread only.
///
/// The library does not link Qt Qml: the app's QML module exposes the model as a singleton
/// with QML_FOREIGN, whose create() hands out the app's instance under C++ ownership.
class ScanModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(orvane::FolderList* folders READ folders CONSTANT)
  Q_PROPERTY(orvane::VolumeOffer* volumes READ volumes CONSTANT)
  Q_PROPERTY(orvane::ScanCycle* scan READ scan CONSTANT)
  Q_PROPERTY(orvane::Results* results READ results CONSTANT)
  Q_PROPERTY(orvane::CurrentBanner* banner READ banner CONSTANT)
  Q_PROPERTY(Pane pane READ pane NOTIFY paneChanged)

public:
  /// What the main pane shows: the greeting before any outcome, the progress while a scan runs,
  /// else the results.
  enum class Pane { Idle, Scanning, Results };
  Q_ENUM(Pane)

  /// Where an outcome comes from, which decides the banner it raises.
  enum class OutcomeSource {
    scan,    ///< a scan: a banner for an empty result, or for blocked folders with a grant action
    preview, ///< the design preview's picture: only the blocked-folders banner, whose action does nothing
  };

  /// Every part at its start: the default folders, no scan, no outcome, the lost slice, every
  /// format, an empty search, no banner. Reads nothing from the stored settings. `services` and
  /// `folderAccess` must outlive the model.
  ScanModel(const DesktopServices& services, FolderAccess& folderAccess, QObject* parent = nullptr);
  ~ScanModel() override;

  FolderList* folders() const { return folders_; }
  VolumeOffer* volumes() const { return volumes_; }
  ScanCycle* scan() const { return scan_; }
  Results* results() const { return results_; }
  CurrentBanner* banner() const { return banner_; }
  Pane pane() const { return pane_; }

  /// What the window does when it is shown: the stored folder list comes back, the folders named
  /// on the command line (absolute paths) join it as the add row would add them, the mounted Mac
  /// volumes are looked for when the list has nothing of this machine's to read, and a scan
  /// starts when some folder is there to be read. Without one the idle screen stays.
  void openWindow(const QStringList& givenFolders = {});

  /// The one way an outcome comes in, from a finished scan or the design preview: the scan under
  /// way, if any, is over; the results show the outcome on the slice it opens on, with every
  /// format; the folders it could not read, roots and those below them, show on their rows;
  /// then the banner that explains an empty or incomplete result is raised (see OutcomeSource),
  /// naming every folder not read. A result without a banner leaves the one on show.
  void takeOutcome(ScanOutcome outcome, OutcomeSource source = OutcomeSource::scan);

  /// Asks for permission to read `path`, lists the folder the user picked if it is missing, and
  /// scans again. A cancelled panel changes nothing.
  Q_INVOKABLE void grantAccess(const QString& path);
  /// Puts the text report of every plugin, over the folder list as it is now, on the clipboard
  /// and says so. Does nothing without plugins.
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

signals:
  void paneChanged();
  /// An outcome has been taken in and its banner raised.
  void outcomeTaken();

private:
  void updatePane();

  Panels& panels_;
  Clipboard& clipboard_;
  FileManager& fileManager_;
  FolderAccess& folderAccess_;
  std::function<QDateTime()> now_;

  CurrentBanner* banner_;
  FolderList* folders_;
  VolumeOffer* volumes_;
  Results* results_;
  ScanCycle* scan_;
  Pane pane_ = Pane::Idle;
};

} // namespace orvane
