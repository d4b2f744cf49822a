/*
 * Turns a command line into one scan and one report on standard output. run() checks the mode
 * word, parse() and rootsFor() turn the rest into scan roots, and the outcome goes to printJson()
 * or printText() before finishWriting() confirms the output. Errors found here go through fail(),
 * which ends the process, so the helpers return only usable values and their callers check
 * nothing.
 */
#include "CLI.h"

#include "TerminalText.h"

#include "FileSystem/Files.h"
#include "FileSystem/HomeDirectory.h"
#include "Records/RecordsJson.h"
#include "Report/DisplayPath.h"
#include "Report/Report.h"
#include "Scanner/PluginScanner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace orvane::CLI {

namespace {

// What follows the mode word. listsAll matters to the text report alone, as the JSON list holds
// every plugin anyway.
struct Options {
  bool isJson = false;
  bool listsAll = false;
  std::vector<std::string> folders;
};

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

// Outside text goes raw into pipes and files; a terminal gets it escaped.
std::string forStream(std::string_view text, int fd) {
  // Decided per descriptor: with standard output piped and standard error on a terminal, only the
  // error text is escaped.
  return isTerminal(fd) ? TerminalText::escapingControls(text) : std::string(text);
}

void write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// fwrite may do no more than fill the buffer, so a full disk can show up only at the flush; ferror
// also remembers a write that failed earlier.
void finishWriting() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("could not write the report to standard output");
}

Options parse(const std::vector<std::string>& arguments) {
  Options options;
  // Starts at 1 because arguments[0] is "--scan", which run() has checked.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--json") {
      options.isJson = true;
    } else if (argument == "--all") {
      options.listsAll = true;
    } else if (argument.starts_with("--")) {
      // A bare "--" ends here too, while a single-dash word such as "-x" is taken as a folder.
      fail("Unknown option " + argument);
    } else {
      options.folders.push_back(FileSystem::expandingTilde(argument));
    }
  }
  return options;
}

std::vector<ScanRoot> rootsFor(const Options& options) {
  if (options.folders.empty()) return ScanRoot::defaults();
  std::vector<ScanRoot> roots;
  for (const std::string& folder : options.folders) roots.push_back({folder, true, FileSystem::exists(folder)});
  // Runs before the scan, so one missing folder ends the run with nothing read; the first missing
  // one in the order given is named.
  for (const ScanRoot& root : roots) {
    if (!root.exists) fail(root.path + " does not exist");
  }
  return roots;
}

// One plugin object per chunk, so the whole list never has to sit in memory as JSON text.
void printJson(const std::vector<Plugin>& plugins) {
  if (plugins.empty()) {
    write(stdout, "[]\n");
    return;
  }
  const bool toTerminal = isTerminal(STDOUT_FILENO);
  std::string chunk = "[\n";
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    const std::optional<std::string> object = dumpJson(toJson(plugins[i]), 2);
    if (!object) fail("could not encode the scan as JSON");
    chunk += "  ";
    // The object is dumped as if it stood alone, so each of its line breaks gets two more spaces
    // to sit inside the array: a key indented by 2 ends up at 4.
    for (char c : toTerminal ? TerminalText::escapingC1InJson(*object) : *object) {
      chunk.push_back(c);
      if (c == '\n') chunk += "  ";
    }
    chunk += i + 1 < plugins.size() ? ",\n" : "\n";
    if (chunk.size() > (1U << 16)) {
      write(stdout, chunk);
      chunk.clear();
    }
  }
  chunk += "]\n";
  write(stdout, chunk);
}

std::string unreadableReason(const std::string& path) {
  if (std::getenv("APP_SANDBOX_CONTAINER_ID") != nullptr) return "the App Sandbox blocks it; grant it in the app";
  // The outcome holds only the path, so the folder is tried again for its error; if that gives 0,
  // the general reason is used.
  const int error = FileSystem::listingError(path);
  return error != 0 ? FileSystem::reasonText(error) : "permission denied";
}

void printText(const ScanOutcome& outcome, bool listsAll) {
  std::vector<Plugin> listed;
  for (const Plugin& plugin : outcome.plugins) {
    if (listsAll || isAffected(plugin.verdict) || plugin.verdict == Verdict::unreadable) listed.push_back(plugin);
  }
  // Counts all plugins, not just the listed ones, so the totals and the "not listed" line below
  // stay right without --all.
  const ScanSummary summary(outcome.plugins);
  const Report::FieldPresenter present = [](std::string_view text) { return forStream(text, STDOUT_FILENO); };
  std::string text = Report::text(listed, outcome.roots, summary, present);
  text += "\n";
  for (const std::string& path : outcome.unreadableRoots) {
    text += "Could not read " + forStream(DisplayPath::abbreviatingHome(path), STDOUT_FILENO) + " — " +
            unreadableReason(path) + ".\n";
  }
  if (!listsAll) {
    text += std::to_string(summary.fine()) + " universal or Apple-silicon plugins not listed (add --all to see them).\n";
  }
  write(stdout, text);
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
                                  "\n"
                                  "This mode changes nothing on disk.\n";
  return text;
}

void fail(const std::string& message) {
  // Puts the report text written so far ahead of the error when both streams go to the same place.
  std::fflush(stdout);
  const std::string line = "error: " + forStream(message, STDERR_FILENO) + "\n";
  write(stderr, line);
  std::fflush(stderr);
  std::exit(1);
}

void run(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front() != "--scan") {
    write(stdout, usageText());
    std::fflush(stdout);
    // Asking for help is a success; no arguments or another mode word print the same text but exit
    // with 1.
    const bool isHelp = !arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h");
    std::exit(isHelp ? 0 : 1);
  }
  const Options options = parse(arguments);
  const std::vector<ScanRoot> roots = rootsFor(options);
  PluginScanner scanner;
  const ScanOutcome outcome = scanner.scan(roots);
  if (options.isJson) {
    printJson(outcome.plugins);
  } else {
    printText(outcome, options.listsAll);
  }
  finishWriting();
}

} // namespace orvane::CLI
