/*
 * Builds a small installation in a temporary folder for each case, with the window library linked,
 * faked or left out, and runs a copy of the program from it. The runs have no display, so a
 * library that loads still ends in status 1; it is the no-display message, in place of a loading
 * error, that shows the load worked. The last test uses the layout without a library to check the
 * modes that print to the terminal.
 */
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>

// The executable loads the window library from where the build or the installation put it,
// relative to itself, and from nowhere else; a library that is missing or of another shape is
// one line and status 1, and the terminal report runs without it.
namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

const std::string libraryName = fs::path(ORVANE_WINDOW_LIBRARY_FILE).filename().string();
const char* const noDisplay = "error: no display to open the window on; `orvane --scan` prints the report in the terminal\n";

// A library of this machine that is not the window library.
std::string someOtherLibrary() {
  Dl_info info{};
  // Asks the loader which file holds std::terminate, a function of the C++ runtime. dladdr returns
  // 0 when it finds no file, and the result is then empty.
  if (::dladdr(reinterpret_cast<void*>(&std::terminate), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

// `installed` is the build's path relative to bin, `beside` is bin itself, and `elsewhere` is a
// folder that only LD_LIBRARY_PATH names.
enum class Place { none, installed, beside, installedNotALibrary, installedWithoutEntry, elsewhere };

// With an empty `reason`, `err` must be the whole of standard error; otherwise it is only the
// start of the line, and `reason` must occur in it.
struct LayoutCase {
  const char* label;
  Place place;
  std::vector<std::string> arguments;
  std::string err; ///< <lib> for the installed library's path
  std::string reason = {}; ///< a part of the loader's reason the line must hold
};

// bin/orvane, and the library where the row puts it.
struct Layout {
  TempTree tree;
  std::string executable;
  std::string installed;
  std::string other;

  explicit Layout(Place place) {
    executable = tree.folder("bin") + "/orvane";
    // A copy, not a link, so that the executable really lies in this tree and paths relative to it
    // lead into the tree.
    fs::copy_file(testing::orvaneBinary(), executable);
    // Worked out for every place, since the error names this path even when nothing is there.
    // Normalising folds the dots, so that bin/../lib/name would become lib/name and match the
    // printed text.
    installed = (fs::path(tree.path("bin")) / ORVANE_WINDOW_LIBRARY_FROM_BINDIR / libraryName).lexically_normal().string();
    other = someOtherLibrary();
    switch (place) {
      case Place::none: break;
      case Place::installed:
        fs::create_directories(fs::path(installed).parent_path());
        fs::create_symlink(ORVANE_WINDOW_LIBRARY_FILE, installed);
        break;
      case Place::beside: fs::create_symlink(ORVANE_WINDOW_LIBRARY_FILE, tree.path("bin/" + libraryName)); break;
      case Place::installedNotALibrary:
        fs::create_directories(fs::path(installed).parent_path());
        // `tree.file` is given a path relative to the root, so the absolute one is converted. The
        // 256 bytes are more than an ELF header takes, so the loader rejects the content and not a
        // file that is too short.
        tree.file(fs::relative(installed, tree.root()).string(), std::string(256, 'x'));
        break;
      case Place::installedWithoutEntry:
        fs::create_directories(fs::path(installed).parent_path());
        fs::copy_file(other, installed);
        break;
      case Place::elsewhere: fs::create_symlink(ORVANE_WINDOW_LIBRARY_FILE, tree.folder("elsewhere") + "/" + libraryName); break;
    }
  }
};

ProgramOptions withoutDisplay(const TempTree& tree) {
  ProgramOptions options = testing::withoutDisplay(tree.folder("home"), tree.folder("runtime"));
  // The loader's own search path names a folder with the library: never used.
  options.environment["LD_LIBRARY_PATH"] = tree.path("elsewhere");
  return options;
}

// Replaces every occurrence; the row without the entry point has the marker twice. The marker must
// not be empty, as an empty one is found at every position.
std::string replaced(std::string text, const std::string& marker, const std::string& value) {
  // The search goes on after the inserted value, so a marker inside the value is not replaced
  // again.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

class WindowLibraryLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowLibraryLayout, LoadsOnlyTheLibraryBesideTheExecutable) {
  const LayoutCase& row = GetParam();
  const Layout layout(row.place);
  if (row.place == Place::installedWithoutEntry && layout.other.empty()) GTEST_SKIP() << "no other library found";
  const ProgramResult result = testing::runProgram(layout.executable, row.arguments, withoutDisplay(layout.tree));
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  if (row.reason.empty()) {
    EXPECT_EQ(result.err, replaced(row.err, "<lib>", layout.installed));
  } else {
    const std::string start = replaced(row.err, "<lib>", layout.installed);
    EXPECT_TRUE(result.err.starts_with(start)) << result.err;
    EXPECT_NE(result.err.find(row.reason), std::string::npos) << result.err;
    // The first line feed must be the last character. Text without one fails too, as find then
    // returns npos.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  }
}

// Ends where the loader's own reason begins, so rows using it also give a `reason`.
const std::string notLoaded = "error: could not load the window library <lib>: ";

// The first two rows expect the no-display message because their library loads. The preview and
// folder rows show that those arguments need the library as well.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowLibraryLayout,
    ::testing::Values(
        LayoutCase{"installed", Place::installed, {}, noDisplay},
        LayoutCase{"besideTheExecutable", Place::beside, {}, noDisplay},
        LayoutCase{"missing", Place::none, {}, notLoaded, "No such file or directory"},
        LayoutCase{"missingForThePreview", Place::none, {"--render-preview", "shot.png"}, notLoaded, "No such file or directory"},
        LayoutCase{"missingForFolders", Place::none, {"/no/such/folder"}, notLoaded, "No such file or directory"},
        LayoutCase{"onlyWhereTheEnvironmentPoints", Place::elsewhere, {}, notLoaded, "No such file or directory"},
        LayoutCase{"notALibrary", Place::installedNotALibrary, {}, notLoaded, "invalid ELF header"},
        LayoutCase{"withoutTheEntry", Place::installedWithoutEntry, {},
                   "error: the window library <lib> has no entry orvane_window_entry_v1: <lib>: undefined symbol: "
                   "orvane_window_entry_v1\n"}),
    [](const auto& row) { return std::string(row.param.label); });

// The terminal report and the version need no window library at all.
TEST(WindowLibrary, TheTerminalModesRunWithoutIt) {
  const Layout layout(Place::none);
  // A tree of its own keeps the scanned folder, which is empty, apart from the installation.
  const TempTree plugins;
  plugins.folder("Plug-Ins");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, {"--help"}, {"--scan", plugins.path("Plug-Ins"), "--json"}}) {
    const ProgramResult result = testing::runProgram(layout.executable, arguments, withoutDisplay(layout.tree));
    EXPECT_EQ(result.exitStatus, 0) << arguments.front() << ": " << result.err;
    EXPECT_FALSE(result.out.empty()) << arguments.front();
    // Nothing on standard error shows that these modes do not even complain about the absent
    // library.
    EXPECT_EQ(result.err, "") << arguments.front();
  }
}

} // namespace
} // namespace orvane
