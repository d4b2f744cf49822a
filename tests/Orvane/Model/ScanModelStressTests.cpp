// Starts and cancels scans of a large tree at random moments, many times, with progress flowing
// through the main event loop, and checks the model after each round. Built to run under
// ThreadSanitizer (scripts/tsan.sh); ORVANE_STRESS_ROUNDS and ORVANE_STRESS_SEED change the run.
#include "Support/ModelFixtures.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"
#include "Scanner/Discovery.h"
#include "Scanner/DisplayOrder.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>

using namespace orvane;
using namespace orvane::testing;
using namespace orvane::BundleKit;

namespace {

int environmentNumber(const char* name, int fallback) {
  bool isNumber = false;
  const int value = qEnvironmentVariableIntValue(name, &isNumber);
  return isNumber && value > 0 ? value : fallback;
}

const char* const extensions[] = {"vst", "vst3", "component", "clap", "aaxplugin"};
const char* const vendors[] = {"Northwind", "Aurelia", "Kestrel Audio", "bitfield", "Ødegaard"};

// One family per index: the same plugin in one to three formats, with a mix of architectures.
void writeFamily(const std::string& folder, int index) {
  const std::string name = "Plugin " + std::to_string(index);
  const int formats = 1 + index % 3;
  for (int f = 0; f < formats; ++f) {
    const int format = (index + f * 2) % 5;
    BundleLayout layout;
    layout.bundlePath = folder + "/" + name + "." + extensions[format];
    InfoPlist info;
    info.set("CFBundleExecutable", name)
        .set("CFBundleName", name)
        .set("CFBundleIdentifier", "com.vendor" + std::to_string(index % 5) + ".plugin" + std::to_string(index))
        .set("CFBundleShortVersionString", std::to_string(index % 7) + ".0." + std::to_string(f))
        .set("CFBundleGetInfoString", vendors[index % 5]);
    if (format == 2) info.setAudioComponents({std::string(vendors[index % 5]) + ": " + name});
    if (index % 11 == 0) info.padTo(6000);
    layout.info = info;
    layout.form = (index + f) % 2 == 0 ? PlistForm::xml : PlistForm::binary;
    layout.executableName = name;
    switch ((index + f) % 6) {
    case 0: layout.executable = thinHeader(sliceX86_64); break;
    case 1: layout.executable = fatHeader({sliceX86_64, sliceArm64}); break;
    case 2: layout.executable = thinHeader(sliceArm64); break;
    case 3: layout.executable = thinHeader(sliceI386, ByteOrder::little, false); break;
    case 4: layout.executable = {'n', 'o', 't', ' ', 'm', 'a', 'c', 'h', '-', 'o'}; break;
    default: layout.executable = fatHeader({sliceX86_64, sliceArm64e}, true); break;
    }
    writeBundle(layout);
  }
}

} // namespace

class ScanModelStressTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void startAndStopAtRandomMoments();

private:
  // What the finishing step found wrong, in order; empty when every round was consistent.
  QStringList problems_;
  QTemporaryDir dir_;
  std::vector<std::string> roots_;
  std::string blockedRoot_;
  // Every bundle of each root in walk order, and all of them as a set.
  std::map<std::string, std::vector<std::string>> walkOrder_;
  std::set<std::string> bundlePaths_;
  // How the finished scans ended, to show that the rounds cover early, late and no cancels.
  int emptyScans_ = 0;
  int partialScans_ = 0;
  int completeScans_ = 0;

  void check(ScanModel& model, bool isBlockedListed);
};

void ScanModelStressTests::initTestCase() {
  QVERIFY(dir_.isValid());
  const std::string base = QFile::encodeName(dir_.path()).toStdString();
  const int families = 1500; // about 3000 bundles
  // Three roots: two flat folders and one nested by vendor.
  roots_ = {base + "/Library/VST3", base + "/Library/Components", base + "/Home/Plug-Ins"};
  for (int i = 0; i < families; ++i) {
    const std::string& root = roots_[static_cast<std::size_t>(i % 3)];
    writeFamily(i % 3 == 2 ? root + "/" + vendors[i % 5] + "/Sub" : root, i);
  }
  // Inside a regular file: listed as existing, but it cannot be listed, even by root.
  writeFile(base + "/plain-file", std::string_view("x"));
  blockedRoot_ = base + "/plain-file/Plug-Ins";

  std::size_t count = 0;
  for (const std::string& root : roots_) {
    for (const scanner::FoundBundle& found : scanner::bundles(root)) {
      walkOrder_[root].push_back(found.path);
      bundlePaths_.insert(found.path);
      ++count;
    }
  }
  QVERIFY(count > 2000);
  QCOMPARE(bundlePaths_.size(), count);
}

void ScanModelStressTests::check(ScanModel& model, bool isBlockedListed) {
  const auto fail = [&](const QString& what) { problems_ << what; };
  if (QThread::currentThread() != thread()) fail("finish off the main thread");
  if (model.scan()->isScanning() || model.scan()->hasScanner()) fail("still scanning after finish");
  const ScanOutcome* outcome = model.results()->outcome();
  if (!outcome) return fail("no outcome after finish");

  const ScanSummary& summary = model.results()->summary();
  const std::int64_t total = static_cast<std::int64_t>(outcome->plugins.size());
  if (summary.total != total || summary.fine() + summary.affected() + summary.unreadable != total ||
      summary.lost + summary.covered != summary.affected())
    fail(QStringLiteral("counts do not add up: total %1 of %2").arg(summary.total).arg(total));
  if (!std::is_sorted(outcome->plugins.begin(), outcome->plugins.end(), scanner::displayOrder))
    fail("plugins out of display order");

  // A cancelled scan keeps what it inspected before the cancel: a prefix of the walk.
  std::vector<std::string> walk;
  for (const ScanRoot& root : outcome->roots) {
    const auto known = walkOrder_.find(root.path);
    if (known != walkOrder_.end()) walk.insert(walk.end(), known->second.begin(), known->second.end());
  }
  std::set<std::string> found;
  for (const Plugin& plugin : outcome->plugins) found.insert(plugin.path);
  const std::size_t length = std::min(found.size(), walk.size());
  const std::set<std::string> prefix(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(length));
  if (found.size() != outcome->plugins.size()) fail("a plugin listed twice");
  ++(found.empty() ? emptyScans_ : found.size() == walk.size() ? completeScans_ : partialScans_);
  if (found != prefix) {
    const bool isOutside =
        std::any_of(found.begin(), found.end(), [&](const std::string& p) { return !bundlePaths_.count(p); });
    fail(isOutside ? "a plugin path that is not in the tree" : "plugins that are not a prefix of the walk");
  }

  const std::vector<std::string> unreadable = isBlockedListed ? std::vector{blockedRoot_} : std::vector<std::string>{};
  if (outcome->unreadableRoots != unreadable) fail("unexpected unreadable folders");
  const QString expectedBanner = isBlockedListed ? QStringLiteral("One folder needs your permission")
                                 : total == 0    ? QStringLiteral("No plugins found")
                                                 : QString();
  if (model.banner()->title() != expectedBanner)
    fail("banner \"" + model.banner()->title() + "\", expected \"" + expectedBanner + "\"");
  if (model.results()->visibleCount() != static_cast<int>(model.results()->visiblePlugins().size())) fail("visible rows disagree");
}

void ScanModelStressTests::startAndStopAtRandomMoments() {
  const int rounds = environmentNumber("ORVANE_STRESS_ROUNDS", 200);
  const auto seed = static_cast<std::uint32_t>(environmentNumber("ORVANE_STRESS_SEED", 20240611));
  qInfo("%d rounds, seed %u (ORVANE_STRESS_ROUNDS, ORVANE_STRESS_SEED)", rounds, seed);
  std::mt19937 random(seed);
  const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

  std::unique_ptr<ModelHarness> harness;
  std::unique_ptr<QAbstractItemModelTester> tester;
  bool isBlockedListed = false;
  int started = 0;
  int finished = 0;
  bool isFinished = true;
  bool isRestartDue = false;

  const auto newModel = [&] {
    tester.reset();
    harness = std::make_unique<ModelHarness>();
    ScanModel& model = harness->model;
    isBlockedListed = chance(25);
    std::vector<ScanRoot> roots;
    for (const std::string& root : roots_)
      if (chance(80)) roots.push_back({root, true, true});
    if (isBlockedListed)
      roots.insert(!roots.empty() && chance(50) ? roots.begin() + 1 : roots.begin(), {blockedRoot_, true, true});
    storeRoots(harness->services, roots);
    for (const ScanRoot& root : roots) harness->services.files.existingPaths.insert(QFile::decodeName(root.path.c_str()));
    model.folders()->loadConfig();
    tester = std::make_unique<QAbstractItemModelTester>(model.results()->visiblePluginModel());

    connect(model.scan(), &ScanCycle::progressChanged, this, [&] {
      // startScan's reset to no progress is expected; a real report after finish is not.
      if (isFinished && harness->model.scan()->progress() != ScanProgress{}) problems_ << "progress after finish";
    });
    connect(model.scan(), &ScanCycle::isScanningChanged, this, [&] {
      if (harness->model.scan()->isScanning()) {
        ++started;
        isFinished = false;
      }
    });
    connect(&model, &ScanModel::outcomeTaken, this, [&] {
      ++finished;
      isFinished = true;
      check(harness->model, isBlockedListed);
      if (isRestartDue) {
        isRestartDue = false;
        harness->model.scan()->startScan();
        if (chance(50)) harness->model.scan()->stopScan();
      }
    });
  };
  // Every scan job done and everything it posted run; a finish may start another scan.
  const auto drain = [&] {
    do {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    } while (harness && harness->model.scan()->isScanning());
  };

  int deleted = 0;
  for (int round = 0; round < rounds; ++round) {
    if (!harness || chance(30)) newModel();
    ScanModel& model = harness->model;
    model.scan()->startScan();
    if (!model.scan()->isScanning()) problems_ << "startScan did not start";
    isRestartDue = chance(15);

    // Half the rounds stop during the inspection rather than the walk: after the first report.
    if (chance(50))
      while (model.scan()->isScanning() && model.scan()->progressInspected() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Progress flows while the main loop runs for a random moment.
    const int waitMs = std::uniform_int_distribution<int>(0, 12)(random);
    if (waitMs > 0)
      QTest::qWait(waitMs);
    else
      QCoreApplication::processEvents();

    const int ending = std::uniform_int_distribution<int>(0, 99)(random);
    if (ending < 10) {
      // Gone mid-scan: whatever the scan still posts finds no model.
      tester.reset();
      harness.reset();
      ++deleted;
      started = finished = 0;
      isFinished = true;
    } else if (ending < 85) {
      model.scan()->stopScan();
      if (chance(30)) model.scan()->stopScan();
    }
    drain();

    if (harness && started != finished)
      problems_ << QStringLiteral("%1 scans started, %2 finished").arg(started).arg(finished);
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) + problems_.join("; ")));
  }
  qInfo("%d scans finished empty, %d cut short, %d complete; %d models deleted mid-scan", emptyScans_, partialScans_,
        completeScans_, deleted);
}

QTEST_MAIN(ScanModelStressTests)
#include "ScanModelStressTests.moc"
