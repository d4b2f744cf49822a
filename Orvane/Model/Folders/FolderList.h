#pragma once

#include "Model/Services/DesktopServices.h"
#include "Records/ScanRoot.h"
#include "Records/UnreadableFolder.h"

#include <QAbstractListModel>
#include <QString>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvane {

class FolderAccess;

/// The folder list in the user's order (`AppModel.folders` in QML), kept in user defaults under
/// "scanRoots" as a compact JSON array of folder records. Every change is saved at once, except
/// the one loadConfig() makes. One row per folder; every role is worked out in data() from the
/// folder and the last outcome's unreadable folders, so that a list of any length costs only the
/// rows on show. Main thread only.
///
/// Paths cross into Qt through CoreText; commands that take a path compare it with that form of
/// each folder's path, exactly.
class FolderList : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  /// Folders both enabled and existing.
  Q_PROPERTY(int enabledRootCount READ enabledRootCount NOTIFY enabledRootCountChanged)

public:
  enum Role {
    PathRole = Qt::UserRole + 1,
    DisplayPathRole,          ///< the "~" form of the path
    IsEnabledRole,
    ExistsRole,
    NeedsAccessRole,          ///< the last outcome could not read the folder
    UnreadableBelowCountRole, ///< folders below it the last outcome could not read (or reach: path too long)
    IsSwitchOnRole,           ///< enabled and on disk
    IsLockedRole,             ///< not on disk: the switch shows a lock and cannot be used
    CanToggleRole,
    IsPathDimmedRole,         ///< missing or switched off
    IsPathStruckRole,         ///< on disk but switched off
    StatusTextRole,           ///< "Not on this computer", "Needs your permission", what of it could not be read, or ""
    IsStatusAlertRole,        ///< the status tells of something that could not be read
    ShowsGrantRole,           ///< on disk and unreadable: the row offers "Grant"
    SwitchAccessibleNameRole, ///< what the switch does, for assistive technology
    RemoveAccessibleNameRole, ///< what the remove button does
  };
  Q_ENUM(Role)

  /// The default folders, none of them marked unreadable. Reads nothing from the stored settings.
  /// The settings, panels and file manager of `services`, and `access`, must outlive the list.
  FolderList(const DesktopServices& services, FolderAccess& access, QObject* parent = nullptr);

  const std::vector<ScanRoot>& roots() const { return roots_; }
  int count() const { return static_cast<int>(roots_.size()); }
  int enabledRootCount() const;
  /// True when some folder's path is exactly `path`.
  bool contains(const QString& path) const;

  /// Reopens the folder permissions, then replaces the list with the stored one, each folder's
  /// `exists` asked anew. No stored list, or bytes that do not decode, leave the list as it is.
  /// Not saved back.
  void loadConfig();
  /// Stores the list under "scanRoots". Fails silently.
  void saveConfig();

  /// Asks for a folder and appends it, enabled and existing, unless it is already listed; its
  /// permission is remembered either way. A cancelled panel changes nothing.
  Q_INVOKABLE void addRoot();
  /// Removes every folder with this path (saving the list even when none was there) and forgets
  /// its permission.
  Q_INVOKABLE void removeRoot(const QString& path);
  /// Flips `isEnabled` of the first folder with this path; no such folder changes nothing.
  Q_INVOKABLE void toggleRoot(const QString& path);
  /// Appends the folder, enabled and existing, unless a folder with this path is listed.
  void addGranted(const QString& path);
  /// Appends the folder as the add row does, its permission remembered and enabled, unless it is
  /// listed; whether it exists is asked of the file system, since nobody chose it in a panel.
  void addFolder(const QString& path);

  /// The folders the last outcome could not read, as the core spells them: the roots, whose
  /// rows then need access, and those below the roots, counted on the row of the root they were
  /// reached from.
  void setUnreadable(const std::vector<std::string>& roots, const std::vector<UnreadableFolder>& below);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void countChanged();
  void enabledRootCountChanged();

private:
  bool needsAccess(const ScanRoot& root) const;
  int unreadableBelow(const ScanRoot& root) const;
  /// Appends one folder at the end and saves the list.
  void append(ScanRoot root);
  /// Runs `change` and then tells whether the count and the enabled count moved.
  template <typename Change> void notifyingCounts(Change change);

  SettingsStore& settings_;
  Panels& panels_;
  FileManager& fileManager_;
  FolderAccess& access_;
  std::vector<ScanRoot> roots_;
  std::unordered_set<std::string> unreadableRoots_;
  std::unordered_map<std::string, int> unreadableBelow_; ///< by the path of the root they were reached from
};

} // namespace orvane
