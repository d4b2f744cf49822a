#pragma once

#include <string>
#include <vector>

// The report-only terminal mode: one scan, then the text report or the JSON list on standard
// output. Never touches anything on disk.
namespace orvane::CLI {

/// Runs "--scan [<folder>…] [--all] [--json]" or "--help" (or "-h"; `arguments` without the
/// program path, the mode word first). Returns after a successful report; ends the process
/// itself for the usage text (status 0 for "--help" and "-h", else 1) and for errors (status 1).
void run(const std::vector<std::string>& arguments);

/// Writes "error: ", the message and a line feed to standard error and exits with status 1.
[[noreturn]] void fail(const std::string& message);

/// The usage text, ending with a line feed.
const std::string& usageText();

} // namespace orvane::CLI
