/*
 * Holds the scan folders as a list model, moves them between user defaults and memory, and turns
 * each folder plus the last outcome into the values its row shows. Edits to roots_ run inside
 * notifyingCounts(), wrapped in the model's begin and end calls where rows come or go, and are
 * then written out by saveConfig(). Unreadable folders sit apart in unreadableRoots_ and
 * unreadableBelow_, keyed by path, so replacing or saving the list leaves them alone.
 */
#include "Model/Folders/FolderList.h"

#include "Base/Trace.h"
#include "Model/CoreText.h"
#include "Model/Folders/FolderAccess.h"
#include "Records/RecordsJson.h"
#include "Report/DisplayPath.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orvane {

namespace {

const QString scanRootsKey = QStringLiteral("scanRoots");

// A missing folder keeps its isEnabled flag but does not count: three enabled folders with one
// missing give 2.
bool countsAsEnabled(const ScanRoot& root) { return root.isEnabled && root.exists; }

} // namespace

FolderList::FolderList(const DesktopServices& services, FolderAccess& access, QObject* parent)
    : QAbstractListModel(parent), settings_(services.settings), panels_(services.panels),
      fileManager_(services.fileManager), access_(access), roots_(ScanRoot::defaults()) {}

int FolderList::enabledRootCount() const {
  return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), countsAsEnabled));
}

bool FolderList::contains(const QString& path) const {
  return std::any_of(roots_.begin(), roots_.end(),
                     [&](const ScanRoot& root) { return CoreText::fromPath(root.path) == path; });
}

// Compares the counts from before and after, so only a net difference is signalled: swapping three
// folders for three others emits no countChanged(). The signals go out after `change` has
// returned, when the model's begin and end calls are already closed and a listener can read the
// rows.
template <typename Change> void FolderList::notifyingCounts(Change change) {
  const int countBefore = count();
  const int enabledBefore = enabledRootCount();
  change();
  if (count() != countBefore) emit countChanged();
  if (enabledRootCount() != enabledBefore) emit enabledRootCountChanged();
}

void FolderList::loadConfig() {
  Trace::mark("loadConfig");
  // First, so that folders outside the sandbox are readable before their existence is tested.
  access_.restore();

  const std::optional<QByteArray> bytes = settings_.data(scanRootsKey);
  if (!bytes) return;
  // The last argument turns exceptions off, so malformed bytes come back as a discarded value,
  // tested below, instead of throwing.
  const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (parsed.is_discarded()) return;
  std::optional<std::vector<ScanRoot>> stored = scanRootsFromJson(parsed);
  if (!stored) return;

  // The stored flag is overwritten, since a folder may have come or gone after the list was saved.
  // This precedes the comparison so that the comparison sees the state of the disk now.
  for (ScanRoot& root : *stored) root.exists = fileManager_.exists(CoreText::fromPath(root.path));
  // An equal list causes no reset, so views keep their rows and the row signals stay silent.
  if (*stored == roots_) return;
  notifyingCounts([&] {
    beginResetModel();
    roots_ = std::move(*stored);
    endResetModel();
  });
}

void FolderList::saveConfig() {
  const std::optional<std::string> bytes = dumpJson(toJson(roots_), -1);
  // If encoding fails, nothing is written and the value stored earlier stays.
  if (!bytes) return;
  settings_.setData(scanRootsKey, QByteArray::fromStdString(*bytes));
}

void FolderList::addRoot() {
  const std::optional<QString> chosen = panels_.chooseFolder({QStringLiteral("Choose"),
                                                               QStringLiteral("Add a folder that holds plugins"),
                                                               QStringLiteral("/Library/Audio/Plug-Ins")});
  if (!chosen || chosen->isEmpty()) return;
  // Refreshes the permission even for a folder already listed.
  access_.remember(*chosen);
  addGranted(*chosen);
}

void FolderList::addGranted(const QString& path) {
  if (contains(path)) return;
  append({CoreText::toPath(path), true, true});
}

void FolderList::addFolder(const QString& path) {
  // Comes before the test for a listed path, so that adding a folder again still renews its
  // permission.
  access_.remember(path);
  if (contains(path)) return;
  append({CoreText::toPath(path), true, fileManager_.exists(path)});
}

void FolderList::append(ScanRoot root) {
  notifyingCounts([&] {
    // The new row's number is the old count: with 3 folders listed, rows 0 to 2 exist and the new
    // one is row 3. It has to be announced before the vector grows.
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    roots_.push_back(std::move(root));
    // Listeners to rowsInserted, VolumeOffer::update() among them, run inside this call, before
    // countChanged() and before the list is saved.
    endInsertRows();
  });
  saveConfig();
}

void FolderList::removeRoot(const QString& path) {
  notifyingCounts([&] {
    // From the end, so that the rows still to go keep their numbers.
    for (int row = count() - 1; row >= 0; --row) {
      if (CoreText::fromPath(roots_[static_cast<std::size_t>(row)].path) != path) continue;
      // Each match gets its own begin and end pair, because matching rows need not be neighbours.
      // With matches at rows 1 and 3, row 3 goes first and row 1 still has its number.
      beginRemoveRows(QModelIndex(), row, row);
      roots_.erase(roots_.begin() + row);
      endRemoveRows();
    }
  });
  // Saved also when nothing was removed.
  saveConfig();
  access_.forget(path);
}

void FolderList::toggleRoot(const QString& path) {
  const auto found = std::find_if(roots_.begin(), roots_.end(),
                                  [&](const ScanRoot& root) { return CoreText::fromPath(root.path) == path; });
  if (found == roots_.end()) return;
  // Flipping the flag leaves the vector's storage alone, so `found` is still good for working out
  // the row below. For a missing folder the enabled count does not move, and no count signal
  // follows.
  notifyingCounts([&] { found->isEnabled = !found->isEnabled; });
  const QModelIndex changed = index(static_cast<int>(found - roots_.begin()));
  // No roles are named, which tells views that any of them may have changed; the switch, the
  // dimming, the strike-through and the accessible name all depend on isEnabled.
  emit dataChanged(changed, changed);
  saveConfig();
}

void FolderList::setUnreadable(const std::vector<std::string>& roots, const std::vector<UnreadableFolder>& below) {
  std::unordered_set<std::string> newRoots(roots.begin(), roots.end());
  std::unordered_map<std::string, int> newBelow;
  // Tallies by root: two folders reached from one root and one from another give counts of 2 and
  // 1. A root without any gets no entry, which reads as 0.
  for (const UnreadableFolder& folder : below) ++newBelow[folder.root];
  const auto looksChanged = [&](const ScanRoot& root) {
    return newRoots.contains(root.path) != needsAccess(root) ||
           (newBelow.contains(root.path) ? newBelow.at(root.path) : 0) != unreadableBelow(root);
  };
  // Has to run before the two moves below, because looksChanged compares the new sets with the old
  // members through needsAccess() and unreadableBelow(). An empty list gives false, so the notice
  // never asks for row -1.
  const bool isAnyRowChanged = std::any_of(roots_.begin(), roots_.end(), looksChanged);
  unreadableRoots_ = std::move(newRoots);
  unreadableBelow_ = std::move(newBelow);
  // One notice for the whole list: an outcome changes the rows all at once.
  if (isAnyRowChanged) emit dataChanged(index(0), index(count() - 1));
}

bool FolderList::needsAccess(const ScanRoot& root) const { return unreadableRoots_.contains(root.path); }

int FolderList::unreadableBelow(const ScanRoot& root) const {
  const auto found = unreadableBelow_.find(root.path);
  return found == unreadableBelow_.end() ? 0 : found->second;
}

int FolderList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant FolderList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ScanRoot& root = roots_[static_cast<std::size_t>(index.row())];
  const bool isEnabled = root.isEnabled;
  const bool exists = root.exists;
  // A missing folder cannot be read by any permission, so it never asks for one.
  const bool isBlocked = exists && needsAccess(root);
  const int below = exists ? unreadableBelow(root) : 0;
  // A lambda, so that the path is shortened only for the roles that show it.
  const auto shown = [&] { return CoreText::fromPath(DisplayPath::abbreviatingHome(root.path)); };

  switch (role) {
  case Qt::DisplayRole:
  case PathRole: return CoreText::fromPath(root.path);
  case DisplayPathRole: return shown();
  case IsEnabledRole: return isEnabled;
  case ExistsRole: return exists;
  case NeedsAccessRole: return needsAccess(root);
  case UnreadableBelowCountRole: return below;
  // An enabled folder that is missing has its switch shown off, locked and its path dimmed but not
  // struck; switched off while on disk, it is dimmed and struck, and can be toggled.
  case IsSwitchOnRole: return isEnabled && exists;
  case IsLockedRole: return !exists;
  case CanToggleRole: return exists;
  case IsPathDimmedRole: return !exists || !isEnabled;
  case IsPathStruckRole: return exists && !isEnabled;
  // The first reason that applies wins: a folder on disk that is itself unreadable and has 3
  // unreadable folders below it says only that it needs permission.
  case StatusTextRole:
    if (!exists) return QStringLiteral("Not on this computer");
    if (isBlocked) return QStringLiteral("Needs your permission");
    if (below == 1) return QStringLiteral("One folder in it could not be read");
    if (below > 1) return QString::number(below) + QStringLiteral(" folders in it could not be read");
    return QString();
  // A missing folder raises no alert, since both values are already cleared for it above.
  case IsStatusAlertRole: return isBlocked || below > 0;
  case ShowsGrantRole: return isBlocked;
  case SwitchAccessibleNameRole:
    return shown() + (isEnabled ? QStringLiteral(" is scanned. Switch off to skip it.")
                                : QStringLiteral(" is skipped. Switch on to scan it."));
  case RemoveAccessibleNameRole: return QStringLiteral("Remove ") + shown() + QStringLiteral(" from the list");
  default: return {};
  }
}

// QML delegates reach the roles by these names, so renaming one breaks its bindings. The base
// class's names are not merged in.
QHash<int, QByteArray> FolderList::roleNames() const {
  return {
      {PathRole, "path"},
      {DisplayPathRole, "displayPath"},
      {IsEnabledRole, "isEnabled"},
      {ExistsRole, "exists"},
      {NeedsAccessRole, "needsAccess"},
      {UnreadableBelowCountRole, "unreadableBelowCount"},
      {IsSwitchOnRole, "isSwitchOn"},
      {IsLockedRole, "isLocked"},
      {CanToggleRole, "canToggle"},
      {IsPathDimmedRole, "isPathDimmed"},
      {IsPathStruckRole, "isPathStruck"},
      {StatusTextRole, "statusText"},
      {IsStatusAlertRole, "isStatusAlert"},
      {ShowsGrantRole, "showsGrant"},
      {SwitchAccessibleNameRole, "switchAccessibleName"},
      {RemoveAccessibleNameRole, "removeAccessibleName"},
  };
}

} // namespace orvane
