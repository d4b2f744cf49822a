/*
 * Runs the real program in environments where no window can open and compares its exit status and
 * both output streams with the expected ones. One parameterised test serves every row: it starts
 * from the shared options for a run without a display, lays the row's variables over them and runs
 * the program with no arguments. The rows differ in what is named, from nothing at all to servers
 * and a platform that are not there.
 */
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

const char* const noDisplay = "error: no display to open the window on; `orvane --scan` prints the report in the terminal\n";

// `err` is the whole of standard error, line feed included.
struct DisplayCase {
  const char* label;
  std::map<std::string, std::optional<std::string>> environment;
  std::string err;
};

// Where the window has nowhere to open, the app says so in one line instead of Qt's abort.
class NoDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, WritesOneLineAndExitsWithOne) {
  const TempTree tree;
  ProgramOptions options = testing::withoutDisplay(tree.folder("home"), tree.folder("runtime"));
  // Assignment lets a row replace a variable the base options already set, which an insert would
  // leave as it was.
  for (const auto& [name, value] : GetParam().environment) options.environment[name] = value;
  const ProgramResult result = testing::runProgram(testing::orvaneBinary(), {}, options);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  // An exact match, so a warning printed before or after the expected line fails the row too.
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    ::testing::Values(DisplayCase{"noDisplayNamed", {}, noDisplay},
                      DisplayCase{"emptyDisplay", {{"DISPLAY", ""}}, noDisplay},
                      // No X server listens on this number; none of the tests starts one that high.
                      DisplayCase{"xServerNotThere", {{"DISPLAY", ":5731"}}, noDisplay},
                      DisplayCase{"waylandCompositorNotThere", {{"WAYLAND_DISPLAY", "wayland-orvane-none"}}, noDisplay},
                      DisplayCase{"bothNotThere", {{"DISPLAY", ":5731"}, {"WAYLAND_DISPLAY", "wayland-orvane-none"}}, noDisplay},
                      DisplayCase{"xcbAskedForWithoutX", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, noDisplay},
                      DisplayCase{"platformThatDoesNotExist",
                                  {{"QT_QPA_PLATFORM", "orvane-no-such-platform"}},
                                  "error: the Qt platform \"orvane-no-such-platform\" could not open the window; "
                                  "`orvane --scan` prints the report in the terminal\n"}),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace
} // namespace orvane
