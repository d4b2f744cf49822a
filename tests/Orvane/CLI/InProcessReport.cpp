/*
 * Runs the command line inside the test program and hands back its exit status and both captured
 * streams. The unprivileged variant makes the same call in a child process, whose only way back is
 * one string, so it packs the three results there and unpacks them here.
 */
#include "InProcessReport.h"

#include <iterator>
#include <sstream>

namespace orvane::testing {

CLI::Context reportContext(std::string home) {
  return CLI::Context{.today = std::chrono::year{2026} / std::chrono::March / 4, .home = std::move(home), .isSandboxed = false};
}

ProgramResult report(const std::vector<std::string>& arguments, const CLI::Context& given, bool isTerminal) {
  std::ostringstream out;
  std::ostringstream err;
  ProgramResult result;
  result.exitStatus = CLI::run(arguments, CLI::Output{out, isTerminal}, CLI::Output{err, isTerminal}, given);
  result.out = out.str();
  result.err = err.str();
  return result;
}

ProgramResult reportUnprivileged(const std::vector<std::string>& arguments, const CLI::Context& given) {
  const std::string packed = runUnprivileged([&] {
    const ProgramResult result = report(arguments, given);
    return std::to_string(result.exitStatus) + "\n" + std::to_string(result.err.size()) + "\n" + result.err + result.out;
  });
  ProgramResult result;
  std::istringstream in(packed);
  std::size_t errSize = 0;
  // The error text's length precedes it, so "0\n2\nabxyz" splits into status 0, err "ab" and out
  // "xyz".
  if (!(in >> result.exitStatus >> errSize) || in.get() != '\n') return result;
  result.err.resize(errSize);
  in.read(result.err.data(), static_cast<std::streamsize>(errSize));
  result.out.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

} // namespace orvane::testing
