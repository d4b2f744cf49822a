#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// The report-only terminal mode: one scan, then the text report or the JSON list. Never
// touches anything on disk, never ends the process, and reads nothing of the process around it
// that it is not given.
namespace orvane::CLI {

/// A stream the mode writes to, and whether a terminal shows it: outside text (names, vendors,
/// paths) bound for a terminal is escaped, so that it cannot move the cursor or change colours.
struct Output {
  std::ostream& stream;
  bool isTerminal = false;
  std::size_t columns = 0; ///< the terminal's width; 0 when unknown
};

/// What the mode takes from the process around it; the entry reads it once.
struct Context {
  std::chrono::year_month_day today; ///< the date in the report's title line
  std::string home;                  ///< "~" of folder arguments and of shown paths; holds the user's plugin folder
  bool isSandboxed = false;          ///< the App Sandbox confines the process: unreadable folders are explained so
};

/// Runs "--scan [<folder>…] [--volume <path>]… [--all] [--json | --csv] [--fail-on lost|affected]"
/// or "--help" (`arguments` without the program path, the mode word first). The report goes to
/// `out`; "error: " and a message go to `err`, and so do the "Could not read" lines beside JSON
/// or CSV. When `err` is a terminal, a progress line shows there while a long scan runs.
/// Returns the exit status: 0 after a report or the usage text for "--help"; 1 after the usage
/// text for a first word that is none of these, and after an error (an unknown option, also as
/// the first word, a missing folder or volume, a report that could not be written); with
/// "--fail-on", 2 when plugins were found as asked, else 3 when some folder could not be read.
int run(const std::vector<std::string>& arguments, Output out, Output err, const Context& context);

/// The usage text, ending with a line feed.
const std::string& usageText();

} // namespace orvane::CLI
