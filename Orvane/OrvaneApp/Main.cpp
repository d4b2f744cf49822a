#include "OrvaneApp/Main.h"

#include "CLI.h"

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::Main {

namespace {

int startApp() {
  std::fputs("error: the windowed app is not built yet; run orvane --help for the terminal report\n", stderr);
  return 1;
}

int renderPreview(const std::string& /*imagePath*/, const std::string& /*screen*/) {
  std::fputs("error: the design preview is not built yet; run orvane --help for the terminal report\n", stderr);
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  // Fonts are registered here first, whatever the mode, once the visual kit exists.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty()) return startApp();
  if (arguments.front() == "--scan" || arguments.front() == "--help") {
    CLI::run(arguments);
    return 0;
  }
  if (arguments.front() == "--render-preview" && arguments.size() >= 2) {
    return renderPreview(arguments[1], arguments.size() >= 3 ? arguments[2] : "results");
  }
  return startApp();
}

} // namespace orvane::Main
