/*
 * Watches the folder list and, while it holds nothing to read here, searches for mounted Mac
 * volumes and shows them as rows. update() decides whether the offer stands; startSearch() hands a
 * copy of the search roots to a pool thread, and postToMain() brings the result back to
 * takeVolumes() on the main thread. generation_ ties a result to the search that asked for it,
 * while searchesUnderWay_ counts the searches still running, outdated ones included. addVolume()
 * feeds folders back into the list, whose row signal runs update() again.
 */
#include "Model/Folders/VolumeOffer.h"

#include "MacVolume/FoundVolumes.h"
#include "MacVolume/StandardFolders.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderList.h"
#include "Model/PostToMain.h"
#include "Model/Services/FileManager.h"
#include "Records/ScanRoot.h"
#include "Report/DisplayPath.h"

#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

// On the search thread: every volume with its folders worth scanning.
std::vector<VolumeOffer::Volume> searchVolumes(const std::vector<std::string>& searchRoots) {
  std::vector<VolumeOffer::Volume> volumes;
  for (MacVolume::FoundVolume& found : MacVolume::findMacVolumes(searchRoots)) {
    VolumeOffer::Volume volume{.name = std::move(found.name), .path = std::move(found.path), .folders = {}};
    if (const Expected<MacVolume::VolumeFolders> layout = MacVolume::standardFolders(volume.path)) {
      for (const MacVolume::StandardFolder& folder : layout->folders) {
        if (folder.presence != MacVolume::Presence::absent) volume.folders.push_back(folder.path);
      }
    }
    volumes.push_back(std::move(volume));
  }
  return volumes;
}

} // namespace

VolumeOffer::VolumeOffer(FolderList& folders, FileManager& fileManager, QObject* parent)
    : QAbstractListModel(parent), folders_(folders), fileManager_(fileManager) {
  // Whatever changes which folders are listed may bring the offer up or take it away.
  connect(&folders_, &QAbstractItemModel::rowsInserted, this, &VolumeOffer::update);
  // dataChanged is not connected: switching a folder on or off alters neither its path nor what is
  // on disk, and the offer is judged by those alone.
  connect(&folders_, &QAbstractItemModel::rowsRemoved, this, &VolumeOffer::update);
  connect(&folders_, &QAbstractItemModel::modelReset, this, &VolumeOffer::update);
}

void VolumeOffer::setSearchRoots(std::vector<std::string> searchRoots) {
  if (searchRoots == searchRoots_) return;
  searchRoots_ = std::move(searchRoots);
  if (isOffered_) startSearch();
}

// Two tests must both pass: no listed folder lies outside the defaults, and no default folder
// exists. An emptied list passes the first. The second asks the disk about the defaults
// themselves, so a default folder the user removed from the list still prevents the offer if it
// exists.
bool VolumeOffer::holdsNothingToRead() const {
  const std::vector<ScanRoot> standard = ScanRoot::defaults();
  const auto isStandard = [&standard](const ScanRoot& root) {
    return std::any_of(standard.begin(), standard.end(), [&root](const ScanRoot& each) { return each.path == root.path; });
  };
  const std::vector<ScanRoot>& listed = folders_.roots();
  if (!std::all_of(listed.begin(), listed.end(), isStandard)) return false;
  return std::none_of(standard.begin(), standard.end(),
                      [this](const ScanRoot& each) { return fileManager_.exists(CoreText::fromPath(each.path)); });
}

void VolumeOffer::update() {
  const bool isOffered = holdsNothingToRead();
  // While the offer stays up, further list changes end here and start no new search.
  if (isOffered == isOffered_) return;
  isOffered_ = isOffered;
  if (!isOffered_) {
    // Whatever a search still under way finds is not shown.
    ++generation_;
    replaceVolumes({});
    emit offerChanged();
    return;
  }
  emit offerChanged();
  startSearch();
}

void VolumeOffer::startSearch() {
  // Raising the number makes every earlier search outdated. Its job is not cancelled, only its
  // result is ignored.
  const int generation = ++generation_;
  ++searchesUnderWay_;
  if (searchesUnderWay_ == 1) emit offerChanged();
  // The job works on its own copy of the roots and never touches the offer, which may be deleted
  // meanwhile. The pool deletes the job once it has run.
  QRunnable* const job =
      QRunnable::create([roots = searchRoots_, generation, offer = QPointer<VolumeOffer>(this)]() mutable {
        std::vector<Volume> volumes = searchVolumes(roots);
        postToMain(std::move(offer), [generation, volumes = std::move(volumes)](VolumeOffer& target) mutable {
          target.takeVolumes(generation, std::move(volumes));
        });
      });
  QThreadPool::globalInstance()->start(job);
}

void VolumeOffer::takeVolumes(int generation, std::vector<Volume> volumes) {
  // Lowered for outdated results too, or isSearching() would stay true. With searches 1 and 2
  // running, the end of 1 takes the count from 2 to 1 and leaves the rows alone; 2 then fills
  // them.
  --searchesUnderWay_;
  if (generation == generation_) {
    hasSearched_ = true;
    replaceVolumes(std::move(volumes));
  }
  emit offerChanged();
  emit searched();
}

void VolumeOffer::replaceVolumes(std::vector<Volume> volumes) {
  // A search that finds the same volumes again causes no reset.
  if (volumes == volumes_) return;
  const int countBefore = count();
  beginResetModel();
  volumes_ = std::move(volumes);
  endResetModel();
  if (count() != countBefore) emit countChanged();
}

void VolumeOffer::addVolume(const QString& path) {
  const auto found = std::find_if(volumes_.begin(), volumes_.end(),
                                  [&path](const Volume& volume) { return CoreText::fromPath(volume.path) == path; });
  if (found == volumes_.end()) return;
  // A copy: the first folder added takes the offer, and so the rows, away.
  const std::vector<std::string> folders = found->folders;
  for (const std::string& folder : folders) folders_.addFolder(CoreText::fromPath(folder));
}

int VolumeOffer::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant VolumeOffer::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Volume& volume = volumes_[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case NameRole: return CoreText::fromPath(volume.name);
  case PathRole: return CoreText::fromPath(volume.path);
  case DisplayPathRole: return CoreText::fromPath(DisplayPath::abbreviatingHome(volume.path));
  case AddAccessibleNameRole: return QStringLiteral("Add the plugin folders of ") + CoreText::fromPath(volume.name);
  default: return {};
  }
}

QHash<int, QByteArray> VolumeOffer::roleNames() const {
  return {
      {NameRole, "name"},
      {PathRole, "path"},
      {DisplayPathRole, "displayPath"},
      {AddAccessibleNameRole, "addAccessibleName"},
  };
}

} // namespace orvane
