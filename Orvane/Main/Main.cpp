#include "Main/Main.h"

#include "CLI/CLI.h"
#include "App/AppLauncher.h"

#include "FileSystem/HomeDirectory.h"
#include "Platform/AppSandbox.h"
#include "Report/ReportHeader.h"
#include "Version.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace orvane::Main {

namespace {

// The terminal report's view of the process, read once here and handed down.
int runTerminalReport(const std::vector<std::string>& arguments) {
  const Report::Header header = Report::currentHeader();
  return CLI::run(arguments, CLI::Output{std::cout, ::isatty(STDOUT_FILENO) == 1},
                  CLI::Output{std::cerr, ::isatty(STDERR_FILENO) == 1},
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
  if (arguments.front() == "--scan" || arguments.front() == "--help" || arguments.front() == "-h") {
    return runTerminalReport(arguments);
  }
  if (arguments.front() == "--render-preview" && arguments.size() >= 2) {
    return AppLauncher::renderPreview(argc, argv, arguments[1], arguments.size() >= 3 ? arguments[2] : "results");
  }
  // Folders to add to the list and scan, as a file manager's "Open With" passes them.
  return AppLauncher::launchApp(argc, argv, arguments);
}

} // namespace orvane::Main
