#include "BundleKit/MachOImage.h"
#include "Support/FileText.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"
#include "VirtualDisplay.h"

#include <QByteArray>
#include <QSettings>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace orvane {
namespace {

using testing::TempTree;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;


std::string rootJson(const std::string& path) { return R"({"exists":true,"isEnabled":true,"path":")" + path + R"("})"; }

// The real program in a window on the test's display, with its own home and the trace on.
class RunningApp {
public:
  /// `isFrameLogged`: Qt also says on standard error when it has drawn a frame.
  RunningApp(const testing::VirtualDisplay& display, const TempTree& tree, const std::vector<std::string>& arguments,
             bool isFrameLogged = false)
      : errPath_(tree.path("stderr.txt")) {
    const std::string home = tree.path("home");
    const std::string config = tree.path("home/.config");
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("ORVANE_TRACE", "1", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (isFrameLogged) ::setenv("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop=true", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    const std::string program = testing::orvaneBinary();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ~RunningApp() {
    if (status_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  std::string trace() const { return testing::fileText(errPath_); }

  /// Waits until standard error holds `text`; false when the app ended first or a minute went.
  bool waitFor(const std::string& text) {
    const auto deadline = Clock::now() + 60s;
    while (trace().find(text) == std::string::npos) {
      if (Clock::now() > deadline || hasEnded()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  /// Sends SIGTERM and waits at most `patience` for the end; the wait status, or none.
  std::optional<int> terminate(std::chrono::milliseconds patience, std::chrono::milliseconds* took = nullptr) {
    const auto sent = Clock::now();
    ::kill(pid_, SIGTERM);
    while (!hasEnded() && Clock::now() < sent + patience) std::this_thread::sleep_for(5ms);
    if (took) *took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    return status_;
  }

private:
  bool hasEnded() {
    if (status_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    return true;
  }

  std::string errPath_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class AppEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    if (display_.name().empty()) GTEST_SKIP() << "Xvfb is not available";
    tree_.folder("home/.config/Orvane");
  }

  // The app's settings file for the home below the tree, named outright: this process's
  // user-scope settings keep the first place they were asked for.
  QSettings appSettings() const {
    return QSettings(QString::fromStdString(tree_.path("home/.config/Orvane/Orvane.conf")), QSettings::IniFormat);
  }

  void storeRoots(const std::string& json) {
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("scanRoots"), QByteArray::fromStdString(json));
    settings.sync();
  }

  std::string storedRoots() const {
    return appSettings().value(QStringLiteral("scanRoots")).toByteArray().toStdString();
  }

  const testing::VirtualDisplay display_;
  const TempTree tree_;
};

TEST_F(AppEndToEnd, LoadsScansFinishesAndClosesCleanly) {
  tree_.bundle("Plug-Ins/VST/Old.vst", "Old", "Old", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree_.bundle("Plug-Ins/VST3/New.vst3", "New", "New", BundleKit::thinHeader(BundleKit::sliceArm64));
  storeRoots("[" + rootJson(tree_.path("Plug-Ins")) + "]");

  RunningApp app(display_, tree_, {});
  ASSERT_TRUE(app.waitFor("finish on main")) << app.trace();
  // The first frame of the results screen reaches the screen after the screen is made.
  ASSERT_TRUE(app.waitFor("results presented")) << app.trace();
  const std::optional<int> status = app.terminate(60s);

  const std::string trace = app.trace();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << trace;
  const std::size_t loaded = trace.find("ms loadConfig\n");
  const std::size_t started = trace.find("ms startScan\n");
  const std::size_t finished = trace.find("ms finish on main\n");
  ASSERT_NE(loaded, std::string::npos) << trace;
  ASSERT_NE(started, std::string::npos) << trace;
  ASSERT_NE(finished, std::string::npos) << trace;
  EXPECT_LT(loaded, started);
  EXPECT_LT(started, finished);
  const std::size_t appeared = trace.find("ms results appeared\n");
  ASSERT_NE(appeared, std::string::npos) << trace;
  EXPECT_LT(finished, appeared);
  EXPECT_LT(appeared, trace.find("ms results presented\n"));
  EXPECT_NE(trace.find("ms scanning view body (inspected "), std::string::npos) << trace;
  // Nothing but the trace: no warning of Qt or of the QML.
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("trace +")) << line;

  // Closing kept the folder list.
  EXPECT_NE(storedRoots().find(tree_.path("Plug-Ins")), std::string::npos);
}

// As a file manager's "Open With" starts it: the folders join the list, are kept, and scanned.
TEST_F(AppEndToEnd, FoldersGivenAsArgumentsAreAddedAndScanned) {
  tree_.bundle("Sent by a customer/Old.vst", "Old", "Old", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree_.folder("Backup");
  storeRoots("[" + rootJson(tree_.path("Backup")) + "]");

  // One given relative to the working folder, with a trailing slash.
  const std::string relative = std::string("Sent by a customer/");
  std::string cwd(4096, '\0');
  ASSERT_NE(::getcwd(cwd.data(), cwd.size()), nullptr);
  ASSERT_EQ(::chdir(tree_.root().c_str()), 0);
  RunningApp app(display_, tree_, {relative, tree_.path("Backup")});
  ASSERT_EQ(::chdir(cwd.c_str()), 0);

  ASSERT_TRUE(app.waitFor("results appeared")) << app.trace();
  const std::string stored = storedRoots();
  EXPECT_EQ(stored, "[" + rootJson(tree_.path("Backup")) + "," + rootJson(tree_.path("Sent by a customer")) + "]");
  const std::optional<int> status = app.terminate(60s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << app.trace();
  EXPECT_LT(app.trace().find("ms loadConfig\n"), app.trace().find("ms startScan\n"));
}

// The list that froze the app: 100,000 stored folders. It draws its first frame, scans the one
// folder that is there, and a request to end is met at once, even while a scan runs.
TEST_F(AppEndToEnd, AHundredThousandStoredFoldersStartAndEndWhenAsked) {
  tree_.bundle("Plug-Ins/VST/Old.vst", "Old", "Old", BundleKit::thinHeader(BundleKit::sliceX86_64));
  std::string roots = "[" + rootJson(tree_.path("Plug-Ins"));
  for (int i = 0; i < 99999; ++i) roots += "," + rootJson("/Volumes/Disk " + std::to_string(i) + "/Plug-Ins");
  storeRoots(roots + "]");

  RunningApp app(display_, tree_, {}, true);
  ASSERT_TRUE(app.waitFor("results appeared")) << app.trace();
  EXPECT_TRUE(app.waitFor("rendered")) << "no frame drawn:\n" << app.trace();
  std::chrono::milliseconds took{};
  // Without a prompt end the test would wait forever; the figure itself is the benchmark's.
  const std::optional<int> status = app.terminate(10s, &took);
  ASSERT_TRUE(status) << "still running 10 s after SIGTERM";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  std::cout << "ended " << took.count() << " ms after SIGTERM\n";
}

} // namespace
} // namespace orvane
