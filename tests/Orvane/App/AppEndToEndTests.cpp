#include "BundleKit/MachOImage.h"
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
#include <sstream>
#include <thread>

namespace orvane {
namespace {

using testing::TempTree;
using namespace std::chrono_literals;

std::string contentOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AppEndToEnd, LoadsScansFinishesAndClosesCleanly) {
  const testing::VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb is not available";

  const TempTree tree;
  tree.bundle("Plug-Ins/VST/Old.vst", "Old", "Old", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree.bundle("Plug-Ins/VST3/New.vst3", "New", "New", BundleKit::thinHeader(BundleKit::sliceArm64));
  const std::string home = tree.folder("home");
  const std::string config = tree.folder("home/.config");

  // The stored folder list, where the app's settings live for this home.
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Orvane"));
    const std::string roots = R"([{"exists":true,"isEnabled":true,"path":")" + tree.path("Plug-Ins") + R"("}])";
    settings.setValue(QStringLiteral("scanRoots"), QByteArray::fromStdString(roots));
    settings.sync();
  }

  const std::string errPath = tree.path("stderr.txt");
  const pid_t app = ::fork();
  ASSERT_GE(app, 0);
  if (app == 0) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("ORVANE_TRACE", "1", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    const std::string program = testing::orvaneBinary();
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (contentOf(errPath).find("finish on main") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(app, &status, WNOHANG) == app) FAIL() << "the app ended early:\n" << contentOf(errPath);
    std::this_thread::sleep_for(50ms);
  }
  ::kill(app, SIGTERM);
  int status = 0;
  ::waitpid(app, &status, 0);

  const std::string trace = contentOf(errPath);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace;
  const std::size_t loaded = trace.find("ms loadConfig\n");
  const std::size_t started = trace.find("ms startScan\n");
  const std::size_t finished = trace.find("ms finish on main\n");
  ASSERT_NE(loaded, std::string::npos) << trace;
  ASSERT_NE(started, std::string::npos) << trace;
  ASSERT_NE(finished, std::string::npos) << trace;
  EXPECT_LT(loaded, started);
  EXPECT_LT(started, finished);
  EXPECT_NE(trace.find("ms scanning view body (inspected "), std::string::npos) << trace;
  // Nothing but the trace: no warning of Qt or of the QML.
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("trace +")) << line;

  // Closing kept the folder list.
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Orvane"));
  EXPECT_NE(settings.value(QStringLiteral("scanRoots")).toByteArray().toStdString().find(tree.path("Plug-Ins")),
            std::string::npos);
}

} // namespace
} // namespace orvane
