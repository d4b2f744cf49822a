#pragma once

#include "Support/RunProgram.h"

#include <QString>

#include <optional>
#include <string>

namespace orvane::testing {

/// How the current test did when run again as an unprivileged user.
struct RerunResult {
  bool hasPassed = false;
  QString output; ///< the child's standard output and standard error
};

/// Permissions stop nothing for root, and these suites run as root. A test that needs them to
/// apply starts with this: as root it runs the current test function and data row again in a
/// copy of this test program as an unprivileged user (everything the test builds is built anew
/// in the child) and answers how that went, and the test checks that and ends; not as root it
/// answers no value and the test goes on itself.
std::optional<RerunResult> rerunUnprivilegedIfRoot();

} // namespace orvane::testing

/// Ends the current test with the unprivileged run's verdict when there was one, and skips it,
/// with the reason, as root where no unprivileged user can be run.
#define ORVANE_RUN_UNPRIVILEGED()                                                                     \
  do {                                                                                                \
    if (orvane::testing::isRoot()) {                                                                  \
      if (const std::optional<std::string> whyNot = orvane::testing::whyNoUnprivilegedUser())        \
        QSKIP(whyNot->c_str());                                                                       \
    }                                                                                                 \
    if (const std::optional<orvane::testing::RerunResult> rerun = orvane::testing::rerunUnprivilegedIfRoot()) { \
      QVERIFY2(rerun->hasPassed, qPrintable(rerun->output));                                          \
      return;                                                                                         \
    }                                                                                                 \
  } while (false)
