#include "Main/Main.h"

#include "CLI/CLI.h"
#include "App/AppLauncher.h"

#include "FileSystem/HomeDirectory.h"
#include "Platform/AppSandbox.h"
#include "Report/ReportHeader.h"
#include "Version.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace orvane::Main {

namespace {

CLI::Output outputOn(std::ostream& stream, int fd) {
  const bool isTerminal = ::isatty(fd) == 1;
  winsize size {};
  const std::size_t columns = isTerminal && ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  return CLI::Output{stream, isTerminal, columns};
}

// The terminal report's view of the process, read once here and handed down.
int runTerminalReport(const std::vector<std::string>& arguments) {
  const Report::Header header = Report::currentHeader();
  return CLI::run(arguments, outputOn(std::cout, STDOUT_FILENO), outputOn(std::cerr, STDERR_FILENO),
                  CLI::Context{.today = header.date, .home = header.home, .isSandboxed = AppSandbox::isActive()});
}

} // namespace

int main(int argc, char** argv) {
  // The fonts are registered by the windowed modes as soon as their application object exists:
  // the terminal report needs none and must never construct a GUI object.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty()) return AppLauncher::launchApp(argc, argv, {});
  if (arguments.front() == "--version" || arguments.front() == "-V") {
    std::cout << "orvane " << version << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  if (arguments.front() == "--render-preview") {
    if (arguments.size() < 2) return AppLauncher::launchApp(argc, argv, {});
    return AppLauncher::renderPreview(argc, argv, arguments[1], arguments.size() >= 3 ? arguments[2] : "results");
  }
  // "--scan", "--help", "-h", and any other option: the terminal report runs or says it is unknown.
  if (arguments.front().starts_with("-")) return runTerminalReport(arguments);
  // Folders to add to the list and scan, as a file manager's "Open With" passes them.
  return AppLauncher::launchApp(argc, argv, arguments);
}

} // namespace orvane::Main
