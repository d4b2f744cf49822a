#include "LiveScreens.h"

#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"

#include <QDir>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace orvane::testing {

namespace {

using namespace std::chrono_literals;

std::string rootJson(const std::string& path, bool isEnabled = true) {
  return std::string(R"({"exists":true,"isEnabled":)") + (isEnabled ? "true" : "false") + R"(,"path":")" + path + R"("})";
}

void storeRoots(const TempTree& tree, const std::vector<std::string>& roots) {
  std::string json = "[";
  for (const std::string& root : roots) json += (json.size() > 1 ? "," : "") + root;
  QSettings settings(QString::fromStdString(tree.path("home/.config/Orvane/Orvane.conf")), QSettings::IniFormat);
  settings.setValue(QStringLiteral("scanRoots"), QByteArray::fromStdString(json + "]"));
  settings.sync();
}

// A few plugins of every kind of row: a lost one whose meta line is cut, a covered one, a native
// and a universal one, and one whose header cannot be read.
void addResultPlugins(const TempTree& tree, const std::string& folder) { // below the tree
  const std::string vst3 = folder + "/VST3/";
  const std::string component = folder + "/Components/";
  tree.bundle(vst3 + "A Very Long Bundle Name Of An Old Intel Only Effect From A Vendor Long Gone.vst3", "Aged Echo",
              "Aged Echo", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree.bundle(vst3 + "Covered Synth.vst3", "Covered Synth", "Covered Synth", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree.bundle(component + "Covered Synth.component", "Covered Synth", "Covered Synth",
              BundleKit::thinHeader(BundleKit::sliceArm64));
  tree.bundle(vst3 + "Both Ways.vst3", "Both Ways", "Both Ways",
              BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64}));
  tree.bundle(vst3 + "Broken.vst3", "Broken", "Broken", {0x00, 0x01, 0x02});
}

// Held up: each request to the slow file system is answered only after this long.
constexpr const char* slowReplyMicroseconds = "4000000";

} // namespace

std::vector<LiveScreen> allLiveScreens() {
  return {LiveScreen::idle, LiveScreen::scanning, LiveScreen::results, LiveScreen::banner, LiveScreen::about};
}

std::string nameOf(LiveScreen screen) {
  switch (screen) {
  case LiveScreen::idle: return "Idle";
  case LiveScreen::scanning: return "Scanning";
  case LiveScreen::results: return "Results";
  case LiveScreen::banner: return "Banner";
  case LiveScreen::about: return "About";
  }
  return "";
}

std::string windowTitleOf(LiveScreen screen) { return screen == LiveScreen::about ? "About Orvane" : "Orvane"; }

std::vector<std::string> LiveSession::resultNames() {
  return {"Aged Echo", "Covered Synth", "Both Ways", "Covered Synth", "Broken"};
}

LiveSession::LiveSession(LiveScreen screen, int scale, const LiveAppOptions& extra,
                         const std::function<void(const TempTree&)>& prepare)
    : screen_(screen) {
  tree_.folder("home/.config/Orvane");
  switch (screen) {
  case LiveScreen::idle:
    addResultPlugins(tree_, "Plug-Ins");
    storeRoots(tree_, {rootJson(tree_.path("Plug-Ins"), false)});
    break;
  case LiveScreen::scanning: {
    addResultPlugins(tree_, "Plug-Ins");
    mountPoint_ = tree_.folder("slow");
    const char* slowFs = std::getenv("ORVANE_SLOW_FS");
    if (slowFs == nullptr || *slowFs == '\0' || !isRoot() || ::access("/dev/fuse", R_OK | W_OK) != 0) {
      whyUnavailable_ = "the scanning screen needs the benchmark's slow file system, root and /dev/fuse";
      mountPoint_.clear();
      return;
    }
    const ProgramResult mounted = runProgram(
        slowFs, {"--delay-us", slowReplyMicroseconds, "--repliers", "64", tree_.path("Plug-Ins"), mountPoint_});
    if (mounted.exitStatus != 0) {
      whyUnavailable_ = "the slow file system did not mount: " + mounted.err;
      mountPoint_.clear();
      return;
    }
    storeRoots(tree_, {rootJson(mountPoint_)});
    break;
  }
  case LiveScreen::results:
  case LiveScreen::about:
    addResultPlugins(tree_, "Plug-Ins");
    storeRoots(tree_, {rootJson(tree_.path("Plug-Ins"))});
    break;
  case LiveScreen::banner: {
    // Folders that are files cannot be listed: each is named in the permission banner, which
    // then takes two lines.
    addResultPlugins(tree_, "Plug-Ins");
    std::vector<std::string> roots{rootJson(tree_.path("Plug-Ins"))};
    for (const char* name : {"Audio Plug-Ins of the studio", "Plug-Ins kept for old sessions"}) {
      roots.push_back(rootJson(tree_.file(name, "not a folder")));
    }
    storeRoots(tree_, roots);
    break;
  }
  }
  if (prepare) prepare(tree_);

  app_ = std::make_unique<LiveApp>(tree_.path("home"), [&] {
    LiveAppOptions options = extra;
    options.scale = scale;
    // The sweeping bar would never hold still for the picture; a test that wants it moving says so.
    if (screen == LiveScreen::scanning && !options.environment.contains("ORVANE_REDUCE_MOTION")) {
      options.environment["ORVANE_REDUCE_MOTION"] = "1";
    }
    return options;
  }());
  if (app_->display().empty()) {
    whyUnavailable_ = "Xvfb is not available";
    return;
  }
  switch (screen) {
  case LiveScreen::idle:
    isReady_ = app_->waitForTrace("loadConfig") && app_->waitForWindow("Orvane");
    break;
  case LiveScreen::scanning:
    isReady_ = app_->waitForTrace("scanning view body");
    break;
  case LiveScreen::results:
  case LiveScreen::banner:
    isReady_ = app_->waitForTrace("results appeared");
    break;
  case LiveScreen::about:
    isReady_ = app_->waitForTrace("results appeared") && openAbout();
    break;
  }
}

bool LiveSession::openAbout() {
  // The first menu of the menu bar, then its first item by the keyboard, wherever the menu
  // draws it. The click gives the main window the keyboard, which the keys need; a loaded
  // machine hands it over late. A new window is slow to come there too, all drawn in software.
  if (!app_->click("Orvane", {24, 14}) || !app_->waitForFocus("Orvane")) return false;
  std::this_thread::sleep_for(1000ms);
  return app_->pressKey("Down") && app_->pressKey("Return") && app_->waitForWindow("About Orvane", 60s);
}

LiveSession::~LiveSession() {
  app_.reset();
  if (screen_ == LiveScreen::scanning && !mountPoint_.empty()) ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

QImage LiveSession::shot() const { return app_ ? app_->grabSettled(windowTitleOf(screen_)) : QImage(); }

std::string LiveSession::saveShot(const QImage& image, const std::string& suffix) const {
  const char* folder = std::getenv("ORVANE_LIVE_SHOTS");
  if (folder == nullptr || *folder == '\0' || image.isNull()) return "";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name() + suffix + ".png";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const QString path = QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(name));
  image.save(path);
  return "picture: " + path.toStdString();
}

} // namespace orvane::testing
