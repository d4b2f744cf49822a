#include "CLI/CLI.h"

#include "CLI/ProgressLine.h"
#include "CLI/ScanOptions.h"
#include "CLI/ScanPlan.h"
#include "CLI/TerminalText.h"

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Files.h"
#include "Records/PluginJsonText.h"
#include "Report/DisplayPath.h"
#include "Report/Report.h"
#include "Scanner/Scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace orvane::CLI {

namespace {

// Outside text goes raw into pipes and files; a terminal gets it escaped.
std::string forOutput(std::string_view text, const Output& output) {
  // Each Output carries its own terminal flag, so the same path may be escaped on `err` and raw on
  // `out`.
  return output.isTerminal ? TerminalText::escapingControls(text) : std::string(text);
}

void write(const Output& output, std::string_view text) { output.stream.write(text.data(), static_cast<std::streamsize>(text.size())); }

// Writes "error: " and the message to `err`, after everything `out` holds so far, and gives
// the failure status.
int fail(const Output& out, const Output& err, std::string_view message) {
  // Without this flush, buffered report text could appear after the error when both streams share
  // a terminal.
  out.stream.flush();
  write(err, "error: " + forOutput(message, err) + "\n");
  err.stream.flush();
  return 1;
}

// One plugin object per chunk, so the whole list never has to sit in memory as JSON text.
void printJson(const std::vector<Plugin>& plugins, const Output& out) {
  if (plugins.empty()) {
    write(out, "[]\n");
    return;
  }
  std::string chunk = "[\n";
  std::string record;
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    chunk += "  ";
    if (out.isTerminal) {
      record.clear();
      appendPluginJson(record, plugins[i], "  ");
      chunk += TerminalText::escapingControlsInJson(record);
    } else {
      appendPluginJson(chunk, plugins[i], "  ");
    }
    chunk += i + 1 < plugins.size() ? ",\n" : "\n";
    if (chunk.size() > (1U << 16)) {
      write(out, chunk);
      chunk.clear();
    }
  }
  chunk += "]\n";
  write(out, chunk);
}

// Why a root, or a folder read to find the roots, could not be read: inside the App Sandbox
// the sandbox is what stands in the way.
std::string unreadableRootReason(const std::string& path, int errorCode, const Context& context) {
  if (context.isSandboxed) return "the App Sandbox blocks it; grant it in the app";
  // An error code kept from planning is used as it is; 0 means none was kept, so the folder is
  // tried again now. That second try may give 0 as well, hence the general reason below.
  const int error = errorCode != 0 ? errorCode : FileSystem::listingError(path);
  return error != 0 ? FileSystem::reasonText(error) : "permission denied";
}

std::string couldNotRead(const std::string& path, const std::string& reason, const Output& output, const Context& context) {
  return "Could not read " + forOutput(DisplayPath::abbreviatingHome(path, context.home), output) + " — " + reason + ".\n";
}

// Every folder that could not be read, one line each: the roots (and the folders read to find
// them) in list order, then the folders below the roots in walk order.
std::string couldNotReadLines(const ScanOutcome& outcome, const ScanPlan& plan, const Output& output,
                              const Context& context) {
  std::string lines;
  // Index of the next unreadable root not yet written. It moves only forward, so the two lists are
  // merged in a single pass. With roots A, B, C, unreadable roots A, C and an unlisted folder with
  // beforeRoot 1, the lines come out as A, the folder, C.
  std::size_t nextUnreadable = 0;
  const auto addUnlistedBefore = [&](std::size_t root) {
    for (const UnlistedFolder& folder : plan.unlisted) {
      // beforeRoot is an index into the roots: the folder's line goes just ahead of the place
      // where that root's own line would stand.
      if (folder.beforeRoot == root) {
        lines += couldNotRead(folder.path, unreadableRootReason(folder.path, folder.errorCode, context), output, context);
      }
    }
  };
  for (std::size_t i = 0; i < outcome.roots.size(); ++i) {
    addUnlistedBefore(i);
    if (nextUnreadable < outcome.unreadableRoots.size() && outcome.unreadableRoots[nextUnreadable] == outcome.roots[i].path) {
      const std::string& path = outcome.unreadableRoots[nextUnreadable++];
      lines += couldNotRead(path, unreadableRootReason(path, 0, context), output, context);
    }
  }
  // A folder whose beforeRoot equals the number of roots belongs after the last one, which the
  // loop never reaches. With no roots at all, the folders with beforeRoot 0 are written here.
  addUnlistedBefore(outcome.roots.size());
  // Roots out of step with the list (none, as the scan reports them in list order) still show.
  for (; nextUnreadable < outcome.unreadableRoots.size(); ++nextUnreadable) {
    const std::string& path = outcome.unreadableRoots[nextUnreadable];
    lines += couldNotRead(path, unreadableRootReason(path, 0, context), output, context);
  }
  for (const UnreadableFolder& folder : outcome.unreadableSubfolders) {
    lines += couldNotRead(folder.path, reasonText(folder), output, context);
  }
  return lines;
}

// True as soon as one folder could not be read, whether while planning, as a root or below a root.
// These are the same three sources that couldNotReadLines() writes out.
bool couldNotReadAll(const ScanOutcome& outcome, const ScanPlan& plan) {
  return !outcome.unreadableRoots.empty() || !outcome.unreadableSubfolders.empty() || !plan.unlisted.empty();
}

// Takes the outcome's records: the ones not listed are dropped in place, not the listed ones
// copied, so a large scan is not held twice.
void printText(ScanOutcome&& outcome, const ScanPlan& plan, bool listsAll, const Output& out, const Context& context) {
  const ScanSummary summary(outcome.plugins);
  if (!listsAll) {
    std::erase_if(outcome.plugins, [](const Plugin& plugin) {
      return !isAffected(plugin.verdict) && plugin.verdict != Verdict::unreadable;
    });
  }
  const Report::FieldPresenter present = [&out](std::string_view text) { return forOutput(text, out); };
  std::string text = Report::text(outcome.plugins, outcome.roots, Report::Header{.date = context.today, .home = context.home},
                                  summary, present);
  text += "\n";
  text += couldNotReadLines(outcome, plan, out, context);
  if (!listsAll) {
    text += std::to_string(summary.fine()) + " universal or Apple-silicon plugins not listed (add --all to see them).\n";
  }
  write(out, text);
}

// The CSV as the app exports it. A terminal gets each line escaped; the line ends stay.
void printCsv(const ScanOutcome& outcome, const Output& out) {
  const std::string csv = Report::csv(outcome.plugins);
  if (!out.isTerminal) return write(out, csv);
  std::string shown;
  for (std::size_t at = 0; at < csv.size();) {
    // At the last line without a line feed, find gives npos and min turns it into the size. For
    // "a\nb" the ends are 1 and 3: the first line gets its line feed back, the second gets none,
    // and `at` becomes 4, which stops the loop.
    const std::size_t end = std::min(csv.find('\n', at), csv.size());
    shown += TerminalText::escapingControls(std::string_view(csv).substr(at, end - at));
    if (end < csv.size()) shown += '\n';
    at = end + 1;
  }
  write(out, shown);
}

// 2 when the scan found what the script asked about, else 3 when some folder could not be
// read, else 0.
int failOnStatus(FailOn failOn, const ScanOutcome& outcome, const ScanPlan& plan) {
  const ScanSummary summary = outcome.summary();
  // With no lost plugin and two covered ones, `lost` finds nothing while `affected` does.
  const bool isFound = failOn == FailOn::lost ? summary.lost > 0 : summary.lost + summary.covered + summary.unreadable > 0;
  // A find outranks a folder that could not be read: 3 only says that the scan found nothing but
  // did not see everything.
  if (isFound) return 2;
  return couldNotReadAll(outcome, plan) ? 3 : 0;
}

ScanOutcome scanShowingProgress(const ScanPlan& plan, const Output& err, const Context& context) {
  scanner::Scan scan;
  // Progress is drawn on `err`, so a piped or redirected `err` gets none of it, wherever the
  // report goes.
  if (!err.isTerminal) return scan.run(plan.roots);
  // Atomic because the scan's report stores it while the display's callback loads it. Like `scan`,
  // it is declared before `progress`, which refers to both and so has to be destroyed first.
  std::atomic<std::int64_t> inspected{0};
  ProgressDisplay progress(err.stream, err.columns, [&] {
    // Kept in a local so that the test for empty and the text shown use the same answer, even if
    // the scan moves on in between.
    const std::string folder = scan.folderBeingRead();
    return ScanStatus{.inspected = inspected.load(),
                      .folder = folder.empty() ? "" : forOutput(DisplayPath::abbreviatingHome(folder, context.home), err)};
  });
  ScanOutcome outcome = scan.run(plan.roots, [&inspected](const ScanProgress& report) { inspected.store(report.inspected); });
  // Stopped before the outcome goes back to run(), so the display is finished by the time the
  // report is written.
  progress.stop();
  return outcome;
}

} // namespace

const std::string& usageText() {
  static const std::string text = "Orvane — which audio plugins are Intel-only and stop after macOS 27.\n"
                                  "\n"
                                  "Launch with no arguments for the app. Report-only from the terminal:\n"
                                  "\n"
                                  "  orvane --scan [<folder>…] [--all] [--json]\n"
                                  "\n"
                                  "With no folders, the standard plugin folders are read:\n"
                                  "  /Library/Audio/Plug-Ins, ~/Library/Audio/Plug-Ins and the Avid AAX folder.\n"
                                  "\n"
                                  "Options:\n"
                                  "  --all     List every plugin, not only the lost and Intel-only ones\n"
                                  "  --json    Emit every plugin as JSON\n"
                                  "  --csv     Emit every plugin as CSV, as the app's Export CSV writes it\n"
                                  "  --volume <path>\n"
                                  "            Read the standard plugin folders of the Mac disk, disk image or\n"
                                  "            backup mounted at <path>; may be given more than once\n"
                                  "  --fail-on lost|affected\n"
                                  "            Exit with status 2 when a plugin is lost (lost), or lost, Intel-only\n"
                                  "            with a native copy, or unreadable (affected); else with status 3\n"
                                  "            when some folder could not be read\n"
                                  "  --        Take every later argument as a folder\n"
                                  "\n"
                                  "Exit status: 0 after a report, 1 for a wrong command line; 2 and 3 only\n"
                                  "with --fail-on.\n"
                                  "\n"
                                  "This mode changes nothing on disk.\n";
  return text;
}

int run(const std::vector<std::string>& arguments, Output out, Output err, const Context& context) {
  if (!arguments.empty() && arguments.front() != "--scan" && arguments.front() != "--help" &&
      arguments.front() != "-h" && arguments.front().starts_with("-")) {
    return fail(out, err, "Unknown option " + arguments.front());
  }
  if (arguments.empty() || arguments.front() != "--scan") {
    write(out, usageText());
    out.stream.flush();
    return !arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h") ? 0 : 1;
  }
  const std::variant<ScanOptions, UsageError> parsed = parseScanOptions(arguments, context.home);
  if (const auto* error = std::get_if<UsageError>(&parsed)) return fail(out, err, error->message);
  const ScanOptions& options = std::get<ScanOptions>(parsed);

  const std::variant<ScanPlan, UsageError> planned = planScan(options.sources, context.home);
  if (const auto* error = std::get_if<UsageError>(&planned)) return fail(out, err, error->message);
  const ScanPlan& plan = std::get<ScanPlan>(planned);

  ScanOutcome outcome = scanShowingProgress(plan, err, context);
  // Taken before the text report, which keeps only the records it lists.
  const int status = options.failOn ? failOnStatus(*options.failOn, outcome, plan) : 0;
  if (options.isJson || options.isCsv) {
    // Standard output holds the data alone; what could not be read goes beside it.
    if (options.isJson) printJson(outcome.plugins, out);
    if (options.isCsv) printCsv(outcome, out);
    out.stream.flush();
    write(err, couldNotReadLines(outcome, plan, err, context));
    err.stream.flush();
  } else {
    printText(std::move(outcome), plan, options.listsAll, out, context);
  }
  out.stream.flush();
  if (!out.stream) return fail(out, err, "could not write the report to standard output");
  return status;
}

} // namespace orvane::CLI
