#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

struct ProgramResult {
  int exitStatus = -1; ///< -1 when the program did not exit normally
  std::string out;
  std::string err;
};

struct ProgramOptions {
  /// Variables to set (a value) or remove (no value) on top of this process's environment.
  std::map<std::string, std::optional<std::string>> environment;
  /// Run as an unprivileged user when this process is root, so permissions apply.
  bool isUnprivileged = false;
};

/// Options for the windowed program where no display can be reached: no X or Wayland display,
/// no Qt platform chosen, no trace; `home` and `runtime` as its home and runtime folders.
ProgramOptions withoutDisplay(const std::string& home, const std::string& runtime);

/// Runs the program with standard input from /dev/null and collects both output streams.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramOptions& options = {});

/// Runs the program with standard output and standard error on a new pseudo-terminal and
/// returns what the terminal received, line ends turned back into line feeds.
ProgramResult runInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                            const ProgramOptions& options = {});

/// The orvane executable under test (from the ORVANE_BINARY variable the test runner sets).
std::string orvaneBinary();

/// True when this process runs as root, where file permissions do not stop reads.
bool isRoot();

/// Calls `work` in a child process that runs as an unprivileged user when this process is root,
/// and returns what it returned. Lets permission checks run for real under root.
std::string runUnprivileged(const std::function<std::string()>& work);

/// Why no unprivileged child can be started here, or nothing when one can. As root the child
/// runs as nobody, who must be able to pass "/" to reach anything at all; a root file system
/// made with its top folder at mode 0700 leaves nobody nothing to run.
std::optional<std::string> whyNoUnprivilegedUser();

/// Skips the rest of the test, with the reason, where no unprivileged child can be started.
#define ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER()                                                   \
  if (const std::optional<std::string> whyNot = ::orvane::testing::whyNoUnprivilegedUser())      \
  GTEST_SKIP() << *whyNot

/// Makes the folder and everything above it up to "/" traversable by other users, so that an
/// unprivileged child can reach a fixture.
void openUpForOthers(const std::string& path);

} // namespace orvane::testing
