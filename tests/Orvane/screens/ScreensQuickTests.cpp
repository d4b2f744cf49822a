/*
 * Runs the QML screen tests against a real ScanModel that stands on fake desktop services. The
 * setup object builds services, folder access, model and driver in that order, each from what came
 * before, and hands the model and the driver to QML. A test calls the driver as ScreensTesting's
 * Driver singleton; the driver changes the model, and the screens react to that.
 */
#include "AppBridge.h"
#include "FolderAccess.h"
#include "ScanModel.h"
#include "Support/FakeDesktopServices.h"
#include "Support/ScanModelTesting.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

// The plugins are linked in statically, so they have to be imported by name for the engine to find
// their modules.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Orvane_ScreensPlugin)

namespace orvane {

/// What the screen tests do to the model, as a scan or a command would.
class ScreenDriver : public QObject {
  Q_OBJECT
  Q_PROPERTY(int actionRuns MEMBER actionRuns NOTIFY actionRunsChanged)

public:
  explicit ScreenDriver(ScanModel& model) : model_(model) {}

  /// The model in the scanning state, with no scan behind it.
  Q_INVOKABLE void beginScanning() { ScanModelTesting::beginScanning(model_); }

  Q_INVOKABLE void progress(qint64 inspected, const QString& current) {
    // The one number fills both counters of the report.
    ScanModelTesting::applyProgress(model_, ScanProgress{inspected, inspected, current.toStdString()});
  }

  Q_INVOKABLE void banner(const QString& kind, const QString& title, const QString& message, const QString& actionTitle) {
    Banner banner;
    // Any kind other than "warning" or "success" becomes info, a misspelt one included.
    banner.kind = kind == "warning" ? Banner::Kind::warning : kind == "success" ? Banner::Kind::success : Banner::Kind::info;
    banner.title = title;
    banner.message = message;
    // With an empty action title the banner gets neither a title for the action nor a callback.
    if (!actionTitle.isEmpty()) {
      banner.actionTitle = actionTitle;
      // The callback only counts, so a test can read from actionRuns whether the banner's action
      // ran.
      banner.action = [this] {
        ++actionRuns;
        emit actionRunsChanged();
      };
    }
    model_.setBanner(std::move(banner));
  }

  /// A finished scan with `count` plugins.
  Q_INVOKABLE void finishWith(int count) {
    ScanOutcome outcome;
    for (int i = 0; i < count; ++i) {
      const std::string name = "Plugin " + std::to_string(i);
      // For a count of 2 the names are "Plugin 0" and "Plugin 1", the first at "/p/Plugin 0" with
      // the file name "Plugin 0.vst3". A count of 0 gives an outcome without plugins.
      outcome.plugins.push_back(Plugin{"/p/" + name, name + ".vst3", name, PluginFormat::vst3, {}, {}, {}, {}, {},
                                       Verdict::native, {}, {}});
    }
    ScanModelTesting::finish(model_, std::move(outcome));
  }

  int actionRuns = 0;

signals:
  void actionRunsChanged();

private:
  ScanModel& model_;
};

class ScreensSetup : public QObject {
  Q_OBJECT

public slots:
  // Quick Test calls this by name once the engine exists, before the test's QML is loaded. The
  // model and the Driver singleton must be in place by then.
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    services_ = std::make_unique<testing::FakeDesktopServices>();
    access_ = std::make_unique<FolderAccess>(*services_);
    model_ = std::make_unique<ScanModel>(*services_, *access_);
    driver_ = std::make_unique<ScreenDriver>(*model_);
    AppModelForeign::use(model_.get());
    qmlRegisterSingletonInstance("ScreensTesting", 1, 0, "Driver", driver_.get());
  }

private:
  std::unique_ptr<testing::FakeDesktopServices> services_;
  std::unique_ptr<FolderAccess> access_;
  std::unique_ptr<ScanModel> model_;
  std::unique_ptr<ScreenDriver> driver_;
};

} // namespace orvane

QUICK_TEST_MAIN_WITH_SETUP(Screens, orvane::ScreensSetup)

#include "ScreensQuickTests.moc"
