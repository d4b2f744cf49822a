#include "Screens/AppBridge.h"
#include "QuickTestSupport/FailOnQmlWarnings.h"
#include "Support/FakeDesktopServices.h"
#include "Support/ModelFixtures.h"
#include "Support/ScanModelTesting.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane {

/// What the screen tests do to the model, as a scan or a command would.
class ScreenDriver : public QObject {
  Q_OBJECT
  Q_PROPERTY(int actionRuns MEMBER actionRuns NOTIFY actionRunsChanged)
  Q_PROPERTY(QString homePath READ homePath CONSTANT)

public:
  ScreenDriver(ScanModel& model, testing::FakeDesktopServices& services) : model_(model), services_(services) {}

  /// Replaces the folder list as a stored one would: each map is {path, isEnabled, exists}, and
  /// the folders that exist are the ones the fake file system has.
  Q_INVOKABLE void setRoots(const QVariantList& roots) {
    QJsonArray stored;
    services_.files.existingPaths.clear();
    for (const QVariant& entry : roots) {
      const QVariantMap root = entry.toMap();
      const QString path = root.value(QStringLiteral("path")).toString();
      if (root.value(QStringLiteral("exists")).toBool()) services_.files.existingPaths.insert(path);
      stored.append(QJsonObject{{QStringLiteral("path"), path},
                                {QStringLiteral("isEnabled"), root.value(QStringLiteral("isEnabled")).toBool()},
                                {QStringLiteral("exists"), root.value(QStringLiteral("exists")).toBool()}});
    }
    services_.settings.defaults.insert(QStringLiteral("scanRoots"), QJsonDocument(stored).toJson(QJsonDocument::Compact));
    model_.folders()->loadConfig();
  }

  /// A stored list of `count` folders that are not on disk, loaded as at launch.
  Q_INVOKABLE void setManyRoots(int count) {
    std::vector<ScanRoot> roots;
    roots.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) roots.push_back({"/Volumes/Disk " + std::to_string(i) + "/Plug-Ins", true, false});
    services_.files.existingPaths.clear();
    testing::storeRoots(services_, roots);
    model_.folders()->loadConfig();
  }

  /// A Mac volume called `name` mounted where the model looks for them, with the machine's
  /// plugin folder; returns that folder. A Linux user's machine: no standard folder is there.
  Q_INVOKABLE QString mountMacVolume(const QString& name) {
    mounts_ = std::make_unique<QTemporaryDir>();
    const QString folder = mounts_->filePath(name + QStringLiteral("/Library/Audio/Plug-Ins"));
    QDir().mkpath(folder);
    services_.files.existingPaths.insert(folder);
    model_.volumes()->setSearchRoots({mounts_->path().toStdString()});
    return folder;
  }

  /// No volume mounted, and none looked for.
  Q_INVOKABLE void unmountVolumes() {
    model_.volumes()->setSearchRoots({});
    mounts_.reset();
  }

  /// The model's look for volumes, as the window does when it opens.
  Q_INVOKABLE void lookForVolumes() { model_.volumes()->update(); }

  /// A finished scan that could read every root but `count` folders below the first one.
  Q_INVOKABLE void finishWithUnreadableBelowFirst(int count) {
    ScanOutcome outcome;
    outcome.roots = model_.folders()->roots();
    for (int i = 0; i < count; ++i) {
      outcome.unreadableSubfolders.push_back(
          {.path = outcome.roots.front().path + "/" + std::to_string(i), .root = outcome.roots.front().path, .errorCode = 13});
    }
    model_.takeOutcome(std::move(outcome));
  }

  /// Whether the folder in `row` is switched on.
  Q_INVOKABLE bool isFolderEnabled(int row) const {
    return model_.folders()->roots().at(static_cast<std::size_t>(row)).isEnabled;
  }

  QString homePath() const { return QDir::homePath(); }

  /// A finished scan without plugins that could not read `unreadableRoots`.
  Q_INVOKABLE void finishWithUnreadable(const QStringList& unreadableRoots) {
    ScanOutcome outcome;
    outcome.roots = model_.folders()->roots();
    for (const QString& path : unreadableRoots) outcome.unreadableRoots.push_back(path.toStdString());
    model_.takeOutcome(std::move(outcome));
  }

  /// No outcome and no scan, as at launch.
  Q_INVOKABLE void forgetOutcome() { ScanModelTesting::forgetOutcome(model_); }

  /// The model in the scanning state, with no scan behind it.
  Q_INVOKABLE void beginScanning() { ScanModelTesting::beginScanning(model_); }

  Q_INVOKABLE void progress(qint64 inspected, const QString& current) {
    ScanModelTesting::applyProgress(model_, ScanProgress{inspected, inspected, current.toStdString()});
  }

  Q_INVOKABLE void banner(const QString& kind, const QString& title, const QString& message, const QString& actionTitle) {
    Banner banner;
    banner.kind = kind == "warning" ? Banner::Kind::warning : kind == "success" ? Banner::Kind::success : Banner::Kind::info;
    banner.title = title;
    banner.message = message;
    if (!actionTitle.isEmpty()) {
      banner.actionTitle = actionTitle;
      banner.action = [this] {
        ++actionRuns;
        emit actionRunsChanged();
      };
    }
    model_.banner()->show(std::move(banner));
  }

  /// A finished scan with `count` plugins.
  Q_INVOKABLE void finishWith(int count) {
    std::vector<Plugin> plugins;
    for (int i = 0; i < count; ++i)
      plugins.push_back(testing::makePlugin("Plugin " + std::to_string(i), PluginFormat::vst3, Verdict::native));
    model_.takeOutcome(testing::makeOutcome(std::move(plugins)));
  }

  /// A finished scan of plugins written "Name:FORMAT:verdict[:Vendor]", siblings linked, over
  /// `folders` enabled, existing folders.
  Q_INVOKABLE void finishWithPlugins(const QStringList& plugins, int folders) {
    std::vector<ScanRoot> roots;
    for (int i = 0; i < folders; ++i) roots.push_back({"/Folder" + std::to_string(i), true, true});
    model_.takeOutcome(testing::makeOutcome(testing::pluginsFromShorthands(plugins), {}, std::move(roots)));
  }

  /// A finished scan of `plugins` (as finishWithPlugins) over the folder list as it stands, in
  /// which `unreadableRoots` could not be read.
  Q_INVOKABLE void finishWithPluginsAndUnreadable(const QStringList& plugins, const QStringList& unreadableRoots) {
    ScanOutcome outcome = testing::makeOutcome(testing::pluginsFromShorthands(plugins), {}, model_.folders()->roots());
    for (const QString& path : unreadableRoots) outcome.unreadableRoots.push_back(path.toStdString());
    model_.takeOutcome(std::move(outcome));
  }

  /// How often the screens asked for a folder (Add Folder, Grant) and for a place to save the CSV.
  Q_INVOKABLE int folderPanelCount() const { return static_cast<int>(services_.panels.folderRequests.size()); }
  Q_INVOKABLE int savePanelCount() const { return static_cast<int>(services_.panels.suggestedNames.size()); }

  /// The last web address the screens opened; "" for none.
  Q_INVOKABLE QString lastOpenedUrl() const { return openedUrls_.isEmpty() ? QString() : openedUrls_.last(); }

  /// What the screens last put on the clipboard and showed in the file manager; "" for nothing.
  Q_INVOKABLE QString lastClipboardText() const {
    return services_.clipboard.texts.isEmpty() ? QString() : services_.clipboard.texts.last();
  }
  Q_INVOKABLE QString lastRevealedFile() const {
    return services_.files.revealedFiles.isEmpty() ? QString() : services_.files.revealedFiles.last();
  }

  int actionRuns = 0;

signals:
  void actionRunsChanged();

public slots:
  // Where the screens' links go instead of a browser.
  void openUrl(const QUrl& url) { openedUrls_.append(url.toString()); }

private:
  QStringList openedUrls_;
  ScanModel& model_;
  testing::FakeDesktopServices& services_;
  std::unique_ptr<QTemporaryDir> mounts_;
};

class ScreensSetup : public QObject {
  Q_OBJECT

public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    testing::failOnQmlWarnings(*engine);
    services_ = std::make_unique<testing::FakeDesktopServices>();
    access_ = std::make_unique<FolderAccess>(services_->all());
    model_ = std::make_unique<ScanModel>(services_->all(), *access_);
    driver_ = std::make_unique<ScreenDriver>(*model_, *services_);
    AppModelForeign::use(model_.get());
    qmlRegisterSingletonInstance("ScreensTesting", 1, 0, "Driver", driver_.get());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), driver_.get(), "openUrl");
  }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

private:
  std::unique_ptr<testing::FakeDesktopServices> services_;
  std::unique_ptr<FolderAccess> access_;
  std::unique_ptr<ScanModel> model_;
  std::unique_ptr<ScreenDriver> driver_;
};

} // namespace orvane

QUICK_TEST_MAIN_WITH_SETUP(Screens, orvane::ScreensSetup)

#include "ScreensQuickTests.moc"
