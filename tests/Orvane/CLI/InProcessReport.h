#pragma once

#include "CLI/CLI.h"
#include "Support/RunProgram.h"

#include <string>
#include <vector>

// The terminal report run in this process on string streams, with a context of its own: a
// fixed date, a home folder that does not exist and no sandbox.
namespace orvane::testing {

/// The context the in-process runs use: 2026-03-04, `home`, outside the sandbox.
CLI::Context reportContext(std::string home = "/nonexistent-home");

/// Runs `CLI::run` on string streams; `isTerminal` marks both as terminals.
ProgramResult report(const std::vector<std::string>& arguments, const CLI::Context& given = reportContext(),
                     bool isTerminal = false);

/// The same, in a child process that runs unprivileged, so that permissions apply under root.
ProgramResult reportUnprivileged(const std::vector<std::string>& arguments, const CLI::Context& given = reportContext());

} // namespace orvane::testing
