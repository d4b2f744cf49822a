#include "App/AppLauncher.h"

#include <cstdio>

// This build has no Qt: only the terminal report exists.
namespace orvane::AppLauncher {

int launchApp(int, char**, const std::vector<std::string>&) {
  std::fputs("error: this build of orvane has no windowed app; run orvane --help for the terminal report\n", stderr);
  return 1;
}

int renderPreview(int, char**, const std::string&, const std::string&) {
  std::fputs("error: this build of orvane has no design preview; run orvane --help for the terminal report\n", stderr);
  return 1;
}

} // namespace orvane::AppLauncher
