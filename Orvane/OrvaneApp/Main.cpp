#include "OrvaneApp/Main.h"

#include "CLI.h"
#include "OrvaneApp/AppLauncher.h"
#include "Version.h"

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::Main {

int main(int argc, char** argv) {
  // The fonts are registered by the windowed modes as soon as their application object exists:
  // the terminal report needs none and must never construct a GUI object.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty()) return AppLauncher::launchApp(argc, argv);
  if (arguments.front() == "--version" || arguments.front() == "-V") {
    std::printf("orvane %.*s\n", static_cast<int>(version.size()), version.data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (arguments.front() == "--scan" || arguments.front() == "--help" || arguments.front() == "-h") {
    CLI::run(arguments);
    return 0;
  }
  if (arguments.front() == "--render-preview" && arguments.size() >= 2) {
    return AppLauncher::renderPreview(argc, argv, arguments[1], arguments.size() >= 3 ? arguments[2] : "results");
  }
  return AppLauncher::launchApp(argc, argv);
}

} // namespace orvane::Main
