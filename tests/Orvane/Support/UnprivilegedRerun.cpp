/*
 * Starts the running test program a second time without root's rights, limited to the current test
 * function and data row, and turns its exit status and output into a result.
 */
#include "UnprivilegedRerun.h"

#include "Support/RunProgram.h"

#include <QTest>

#include <filesystem>
#include <string>

namespace orvane::testing {

std::optional<RerunResult> rerunUnprivilegedIfRoot() {
  if (!isRoot()) return std::nullopt;
  // Qt Test runs one function and one row when named as "function:row".
  std::string selection = QTest::currentTestFunction();
  // A test without data rows has no tag, and then the function name alone is the selection.
  if (const char* tag = QTest::currentDataTag(); tag != nullptr && tag[0] != '\0') selection += std::string(":") + tag;
  // The link leads to the executable itself, however the program was started.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const ProgramResult result = runProgram(self, {selection}, ProgramOptions{.environment = {}, .isUnprivileged = true});
  return RerunResult{.hasPassed = result.exitStatus == 0,
                     .output = QString::fromStdString("unprivileged run, status " + std::to_string(result.exitStatus) +
                                                      ":\n" + result.out + result.err)};
}

} // namespace orvane::testing
