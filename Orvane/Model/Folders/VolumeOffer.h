#pragma once

#include <QAbstractListModel>
#include <QString>

#include <string>
#include <vector>

namespace orvane {

class FileManager;
class FolderList;

/// The Mac volumes found mounted on this machine, which the sidebar offers (`AppModel.volumes`
/// in QML) while the folder list has nothing of this machine's to read: none of the standard
/// plugin folders exists and the list holds no other folder. One row per volume that holds a
/// standard folder; adding it lists that volume's standard folders. The search runs on a pool
/// thread each time the offer comes up, so that a slow or stale mount never holds up the
/// window. Main thread only.
class VolumeOffer : public QAbstractListModel {
  Q_OBJECT
  /// The list has nothing of this machine's to read, so the volumes are worth offering.
  Q_PROPERTY(bool isOffered READ isOffered NOTIFY offerChanged)
  /// A search for mounted volumes is under way.
  Q_PROPERTY(bool isSearching READ isSearching NOTIFY offerChanged)
  /// Offered, searched, and no volume found: the idle screen says how to mount one.
  Q_PROPERTY(bool showsMountHint READ showsMountHint NOTIFY offerChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  enum Role {
    NameRole = Qt::UserRole + 1, ///< the volume folder's name
    PathRole,
    DisplayPathRole,             ///< the "~" form of the path
    AddAccessibleNameRole,       ///< what the "Add" button does, for assistive technology
  };
  Q_ENUM(Role)

  /// One volume found, with the standard folders that adding it lists: those present and those
  /// that may be there but could not be reached, so that the scan says it could not read them.
  struct Volume {
    std::string name;
    std::string path;
    std::vector<std::string> folders;

    bool operator==(const Volume&) const = default;
  };

  /// Offers nothing until update(). `folders` and `fileManager` must outlive the offer.
  VolumeOffer(FolderList& folders, FileManager& fileManager, QObject* parent = nullptr);

  bool isOffered() const { return isOffered_; }
  bool isSearching() const { return searchesUnderWay_ > 0; }
  bool showsMountHint() const { return isOffered_ && hasSearched_ && !isSearching() && volumes_.empty(); }
  int count() const { return static_cast<int>(volumes_.size()); }
  const std::vector<Volume>& volumes() const { return volumes_; }

  /// Where disks are looked for (MacVolume::mountSearchRoots); none until set, which finds none.
  /// While the offer is up, other places are searched at once.
  void setSearchRoots(std::vector<std::string> searchRoots);

  /// Looks again whether the offer holds; when it has just come up, searches the mounted
  /// volumes anew. Called by the model when the window opens and whenever the list changes.
  void update();

  /// Adds the standard folders of the offered volume at `path` as the add row would add each.
  /// A path that is not offered changes nothing.
  Q_INVOKABLE void addVolume(const QString& path);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void offerChanged();
  void countChanged();
  /// A search has ended and its volumes are in the rows.
  void searched();

private:
  bool holdsNothingToRead() const;
  void startSearch();
  void takeVolumes(int generation, std::vector<Volume> volumes);
  void replaceVolumes(std::vector<Volume> volumes);

  FolderList& folders_;
  FileManager& fileManager_;
  std::vector<std::string> searchRoots_;
  std::vector<Volume> volumes_;
  bool isOffered_ = false;
  bool hasSearched_ = false;
  int searchesUnderWay_ = 0;
  /// Counts the searches started; a search that ends after a newer one started, or after the
  /// offer went, is not shown.
  int generation_ = 0;
};

} // namespace orvane
