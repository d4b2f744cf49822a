#include "ScanModel.h"

#include "FolderAccess.h"
#include "Platform/DesktopServices.h"
#include "Records/RecordsJson.h"
#include "Report/DisplayPath.h"
#include "Scanner/PluginScanner.h"
#include "Trace.h"

#include <QFile>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

const QString scanRootsKey = QStringLiteral("scanRoots");

QString decodedPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string encodedPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString kindName(Banner::Kind kind) {
  switch (kind) {
  case Banner::Kind::info: return QStringLiteral("info");
  case Banner::Kind::warning: return QStringLiteral("warning");
  case Banner::Kind::success: return QStringLiteral("success");
  }
  return {};
}

} // namespace

ScanModel::ScanModel(DesktopServices& services, FolderAccess& folderAccess, QObject* parent)
    : QObject(parent), services_(services), folderAccess_(folderAccess), now_(&QDateTime::currentDateTimeUtc),
      roots_(ScanRoot::defaults()), visibleList_(new PluginListModel(this)) {}

ScanModel::~ScanModel() {
  // The scan thread holds the scanner too; stop it early, its outcome has nowhere to go.
  if (scanner_) scanner_->cancel();
}

// --- Folder list ---

QVariantList ScanModel::rootList() const {
  QVariantList list;
  list.reserve(static_cast<qsizetype>(roots_.size()));
  for (const ScanRoot& root : roots_) {
    const bool needsAccess =
        outcome_ && std::find(outcome_->unreadableRoots.begin(), outcome_->unreadableRoots.end(), root.path) !=
                        outcome_->unreadableRoots.end();
    list.push_back(QVariantMap{
        {QStringLiteral("path"), decodedPath(root.path)},
        {QStringLiteral("displayPath"), decodedPath(DisplayPath::abbreviatingHome(root.path))},
        {QStringLiteral("isEnabled"), root.isEnabled},
        {QStringLiteral("exists"), root.exists},
        {QStringLiteral("needsAccess"), needsAccess},
    });
  }
  return list;
}

int ScanModel::enabledRootCount() const {
  return static_cast<int>(
      std::count_if(roots_.begin(), roots_.end(), [](const ScanRoot& root) { return root.isEnabled && root.exists; }));
}

void ScanModel::assignRoots(std::vector<ScanRoot> roots) {
  const bool isChanged = roots != roots_;
  roots_ = std::move(roots);
  if (!isRestoringConfig_) saveConfig();
  if (isChanged) emit rootsChanged();
}

bool ScanModel::hasRoot(const QString& path) const {
  return std::any_of(roots_.begin(), roots_.end(),
                     [&](const ScanRoot& root) { return decodedPath(root.path) == path; });
}

void ScanModel::loadConfig() {
  Trace::mark("loadConfig");
  // First, so that folders outside the sandbox are readable before their existence is tested.
  folderAccess_.restore();

  const std::optional<QByteArray> bytes = services_.data(scanRootsKey);
  if (!bytes) return;
  const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (parsed.is_discarded()) return;
  std::optional<std::vector<ScanRoot>> stored = scanRootsFromJson(parsed);
  if (!stored) return;

  for (ScanRoot& root : *stored) root.exists = services_.fileExists(decodedPath(root.path));
  isRestoringConfig_ = true;
  assignRoots(std::move(*stored));
  isRestoringConfig_ = false;
}

void ScanModel::saveConfig() {
  const std::optional<std::string> bytes = dumpJson(toJson(roots_), -1);
  if (!bytes) return;
  services_.setData(scanRootsKey, QByteArray::fromStdString(*bytes));
}

void ScanModel::addRoot() {
  const std::optional<QString> chosen = services_.chooseFolder({QStringLiteral("Choose"),
                                                                 QStringLiteral("Add a folder that holds plugins"),
                                                                 QStringLiteral("/Library/Audio/Plug-Ins")});
  if (!chosen || chosen->isEmpty()) return;
  // Refreshes the permission even for a folder already listed.
  folderAccess_.remember(*chosen);
  if (hasRoot(*chosen)) return;
  std::vector<ScanRoot> roots = roots_;
  roots.push_back({encodedPath(*chosen), true, true});
  assignRoots(std::move(roots));
}

void ScanModel::removeRoot(const QString& path) {
  std::vector<ScanRoot> roots = roots_;
  std::erase_if(roots, [&](const ScanRoot& root) { return decodedPath(root.path) == path; });
  assignRoots(std::move(roots));
  folderAccess_.forget(path);
}

void ScanModel::toggleRoot(const QString& path) {
  std::vector<ScanRoot> roots = roots_;
  const auto found =
      std::find_if(roots.begin(), roots.end(), [&](const ScanRoot& root) { return decodedPath(root.path) == path; });
  if (found == roots.end()) return;
  found->isEnabled = !found->isEnabled;
  assignRoots(std::move(roots));
}

// --- Progress ---

QString ScanModel::progressCurrent() const { return decodedPath(progress_.current); }

// --- Banner ---

void ScanModel::setBanner(std::optional<Banner> banner) {
  if (!banner && !banner_) return;
  banner_ = std::move(banner);
  emit bannerChanged();
}

QString ScanModel::bannerId() const { return banner_ ? banner_->id.toString(QUuid::WithoutBraces) : QString(); }

QString ScanModel::bannerKind() const { return banner_ ? kindName(banner_->kind) : QString(); }

QString ScanModel::bannerTitle() const { return banner_ ? banner_->title : QString(); }

QString ScanModel::bannerMessage() const { return banner_ ? banner_->message : QString(); }

QString ScanModel::bannerActionTitle() const {
  return banner_ && banner_->actionTitle ? *banner_->actionTitle : QString();
}

bool ScanModel::bannerHasAction() const { return banner_ && banner_->actionTitle && banner_->action; }

void ScanModel::dismissBanner() { setBanner(std::nullopt); }

void ScanModel::runBannerAction() {
  if (!bannerHasAction()) return;
  // A copy: the action may replace the banner, and with it the stored callback.
  const std::function<void()> action = banner_->action;
  action();
}

} // namespace orvane
