#include "Model/ScanModel.h"

#include "Model/Banner/Banners.h"
#include "Model/Banner/CurrentBanner.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderAccess.h"
#include "Model/Folders/FolderList.h"
#include "Model/Results/Results.h"
#include "Model/Scanning/ScanCycle.h"
#include "FileSystem/HomeDirectory.h"
#include "Report/Report.h"

#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace orvane {

namespace {

// The reports are bytes, file names included; what leaves the app is well-formed UTF-8.
QByteArray asUtf8(const std::string& text) { return CoreText::fromUtf8(text).toUtf8(); }

// The report's head: the date (UTC) from the model's clock, the home folder of the process.
Report::Header reportHeader(const QDateTime& now) {
  const QDate day = now.toUTC().date();
  return Report::Header{.date = std::chrono::year_month_day{std::chrono::year{day.year()},
                                                            std::chrono::month{static_cast<unsigned>(day.month())},
                                                            std::chrono::day{static_cast<unsigned>(day.day())}},
                        .home = FileSystem::homeDirectory()};
}

// Every folder the scan could not read: the roots in list order, then those below them in walk
// order. Nothing is passed over in silence.
std::vector<std::string> unreadableFolders(const ScanOutcome& outcome) {
  std::vector<std::string> folders = outcome.unreadableRoots;
  folders.reserve(folders.size() + outcome.unreadableSubfolders.size());
  for (const UnreadableFolder& below : outcome.unreadableSubfolders) folders.push_back(below.path);
  return folders;
}

} // namespace

ScanModel::ScanModel(const DesktopServices& services, FolderAccess& folderAccess, QObject* parent)
    : QObject(parent), panels_(services.panels), clipboard_(services.clipboard), fileManager_(services.fileManager),
      folderAccess_(folderAccess), now_(&QDateTime::currentDateTimeUtc), banner_(new CurrentBanner(this)),
      folders_(new FolderList(services, folderAccess, this)),
      volumes_(new VolumeOffer(*folders_, services.fileManager, this)), results_(new Results(this)),
      scan_(new ScanCycle(*folders_, *banner_, [this](ScanOutcome outcome) { takeOutcome(std::move(outcome)); },
                          this)) {
  // The folders' "needs access" follows whichever outcome the results show.
  connect(results_, &Results::outcomeChanged, folders_, [this] {
    const ScanOutcome* const outcome = results_->outcome();
    if (!outcome) {
      folders_->setUnreadable({}, {});
      return;
    }
    folders_->setUnreadable(outcome->unreadableRoots, outcome->unreadableSubfolders);
  });
  connect(results_, &Results::outcomeChanged, this, &ScanModel::updatePane);
  connect(scan_, &ScanCycle::isScanningChanged, this, &ScanModel::updatePane);
}

ScanModel::~ScanModel() = default;

void ScanModel::updatePane() {
  const Pane pane = scan_->isScanning() ? Pane::Scanning : results_->hasOutcome() ? Pane::Results : Pane::Idle;
  if (pane == pane_) return;
  pane_ = pane;
  emit paneChanged();
}

void ScanModel::openWindow(const QStringList& givenFolders) {
  folders_->loadConfig();
  for (const QString& folder : givenFolders) folders_->addFolder(folder);
  volumes_->update();
  // Reading nothing would only show an empty result; the idle screen says what to do instead.
  if (folders_->enabledRootCount() > 0) scan_->startScan();
}

void ScanModel::takeOutcome(ScanOutcome outcome, OutcomeSource source) {
  // The results first, so that the pane goes from the progress straight to them.
  results_->openOutcome(std::move(outcome));
  scan_->end();

  const ScanOutcome& shown = *results_->outcome();
  const std::vector<std::string> unreadable = unreadableFolders(shown);
  if (!unreadable.empty()) {
    std::function<void()> grant = [] {};
    if (source == OutcomeSource::scan) {
      grant = [model = QPointer<ScanModel>(this), first = CoreText::fromPath(unreadable.front())] {
        if (model) model->grantAccess(first);
      };
    }
    banner_->show(Banners::folderPermission(unreadable, std::move(grant)));
  } else if (shown.plugins.empty() && source == OutcomeSource::scan) {
    banner_->show(Banners::noPluginsFound());
  }
  emit outcomeTaken();
}

void ScanModel::grantAccess(const QString& path) {
  const std::optional<QString> granted = folderAccess_.request(path);
  if (!granted) return;
  // The user may have picked another folder; that one is added, the blocked one stays.
  folders_->addGranted(*granted);
  scan_->startScan();
}

void ScanModel::copyList() {
  const ScanOutcome* outcome = results_->outcome();
  if (!results_->hasPlugins()) return;
  // Every plugin, and the folder list as it is now, not as it was scanned.
  clipboard_.setText(CoreText::fromUtf8(Report::text(outcome->plugins, folders_->roots(), reportHeader(now_()))));
  banner_->show(Banners::copied());
}

void ScanModel::exportCSV() {
  const ScanOutcome* outcome = results_->outcome();
  if (!results_->hasPlugins()) return;
  // The date in UTC, as the first ten characters of an ISO 8601 date-time.
  const QString date = now_().toUTC().toString(Qt::ISODate).left(10);
  const std::optional<QString> target =
      panels_.chooseCsvSaveLocation(QStringLiteral("orvane-") + date + QStringLiteral(".csv"));
  if (!target || target->isEmpty()) return;

  if (const std::optional<QString> error = fileManager_.writeAtomically(*target, asUtf8(Report::csv(outcome->plugins)))) {
    banner_->show(Banners::couldNotSave(*error));
    return;
  }
  banner_->show(Banners::exported(QFileInfo(*target).fileName(), [model = QPointer<ScanModel>(this), file = *target] {
    if (model) model->revealPath(file);
  }));
}

void ScanModel::revealPath(const QString& path) { fileManager_.reveal(path); }

void ScanModel::copyPath(const QString& path) { clipboard_.setText(path); }

void ScanModel::setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

} // namespace orvane
