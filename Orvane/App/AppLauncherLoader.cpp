#include "App/AppLauncher.h"

#include "App/WindowEntry.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// The windowed modes are in the window library, loaded here on demand. It is looked for only
// where the build or the installation put it, relative to this executable: never in the working
// folder or a folder the environment names, so nothing outside the program can be loaded as it.
namespace orvane::AppLauncher {

namespace {

namespace fs = std::filesystem;

void fail(const std::string& line) { std::fputs(("error: " + line + "\n").c_str(), stderr); }

// The installed place (ORVANE_WINDOW_LIBRARY_FROM_BINDIR, relative to the executable's folder),
// then the executable's own folder, where the build tree has it.
std::optional<fs::path> libraryPath() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    fail("could not find the window library: /proc/self/exe: " + error.message());
    return std::nullopt;
  }
  const fs::path folder = executable.parent_path();
  const fs::path installed = (folder / ORVANE_WINDOW_LIBRARY_FROM_BINDIR / ORVANE_WINDOW_LIBRARY).lexically_normal();
  const fs::path built = folder / ORVANE_WINDOW_LIBRARY;
  return !fs::exists(installed, error) && fs::exists(built, error) ? built : installed;
}

// The library stays loaded to the end of the process: Qt is never unloaded.
const OrvaneWindowEntryV1* entry() {
  const std::optional<fs::path> path = libraryPath();
  if (!path) return nullptr;
  void* library = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    fail("could not load the window library " + path->string() + ": " + ::dlerror());
    return nullptr;
  }
  ::dlerror();
  const auto function = reinterpret_cast<WindowEntry::Function>(::dlsym(library, WindowEntry::symbol));
  const char* why = ::dlerror();
  const OrvaneWindowEntryV1* table = function != nullptr ? function() : nullptr;
  if (table == nullptr || table->launchApp == nullptr || table->renderPreview == nullptr) {
    fail("the window library " + path->string() + " has no entry " + WindowEntry::symbol + ": " +
         (why != nullptr ? why : "it gave none"));
    return nullptr;
  }
  return table;
}

} // namespace

int launchApp(int argc, char** argv, const std::vector<std::string>& folders) {
  const OrvaneWindowEntryV1* table = entry();
  if (table == nullptr) return 1;
  std::vector<const char*> names;
  names.reserve(folders.size());
  for (const std::string& folder : folders) names.push_back(folder.c_str());
  return table->launchApp(argc, argv, names.data(), names.size());
}

int renderPreview(int argc, char** argv, const std::string& imagePath, const std::string& screen) {
  const OrvaneWindowEntryV1* table = entry();
  if (table == nullptr) return 1;
  return table->renderPreview(argc, argv, imagePath.c_str(), screen.c_str());
}

} // namespace orvane::AppLauncher
