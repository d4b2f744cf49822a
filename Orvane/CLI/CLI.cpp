#include "CLI/CLI.h"

#include "CLI/ScanOptions.h"
#include "CLI/TerminalText.h"

#include "FileSystem/DirectoryListing.h"
#include "FileSystem/Files.h"
#include "Records/RecordsJson.h"
#include "Report/DisplayPath.h"
#include "Report/Report.h"
#include "Scanner/Scan.h"

#include <optional>
#include <string_view>

namespace orvane::CLI {

namespace {

// Outside text goes raw into pipes and files; a terminal gets it escaped.
std::string forOutput(std::string_view text, const Output& output) {
  return output.isTerminal ? TerminalText::escapingControls(text) : std::string(text);
}

void write(const Output& output, std::string_view text) { output.stream.write(text.data(), static_cast<std::streamsize>(text.size())); }

// Writes "error: " and the message to `err`, after everything `out` holds so far, and gives
// the failure status.
int fail(const Output& out, const Output& err, std::string_view message) {
  out.stream.flush();
  write(err, "error: " + forOutput(message, err) + "\n");
  err.stream.flush();
  return 1;
}

std::variant<std::vector<ScanRoot>, UsageError> rootsFor(const ScanOptions& options, const std::string& home) {
  if (options.folders.empty()) return ScanRoot::defaults(home);
  std::vector<ScanRoot> roots;
  for (const std::string& folder : options.folders) {
    roots.push_back({.path = folder, .isEnabled = true, .exists = FileSystem::exists(folder)});
  }
  for (const ScanRoot& root : roots) {
    if (!root.exists) return UsageError{root.path + " does not exist"};
  }
  return roots;
}

// One plugin object per chunk, so the whole list never has to sit in memory as JSON text.
// False when a record cannot be encoded; the chunks written by then stay written.
bool printJson(const std::vector<Plugin>& plugins, const Output& out) {
  if (plugins.empty()) {
    write(out, "[]\n");
    return true;
  }
  std::string chunk = "[\n";
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    const std::optional<std::string> object = dumpJson(toJson(plugins[i]), 2);
    if (!object) return false;
    chunk += "  ";
    for (char c : out.isTerminal ? TerminalText::escapingC1InJson(*object) : *object) {
      chunk.push_back(c);
      if (c == '\n') chunk += "  ";
    }
    chunk += i + 1 < plugins.size() ? ",\n" : "\n";
    if (chunk.size() > (1U << 16)) {
      write(out, chunk);
      chunk.clear();
    }
  }
  chunk += "]\n";
  write(out, chunk);
  return true;
}

std::string unreadableReason(const std::string& path, const Context& context) {
  if (context.isSandboxed) return "the App Sandbox blocks it; grant it in the app";
  const int error = FileSystem::listingError(path);
  return error != 0 ? FileSystem::reasonText(error) : "permission denied";
}

void printText(const ScanOutcome& outcome, bool listsAll, const Output& out, const Context& context) {
  std::vector<Plugin> listed;
  for (const Plugin& plugin : outcome.plugins) {
    if (listsAll || isAffected(plugin.verdict) || plugin.verdict == Verdict::unreadable) listed.push_back(plugin);
  }
  const ScanSummary summary(outcome.plugins);
  const Report::FieldPresenter present = [&out](std::string_view text) { return forOutput(text, out); };
  std::string text =
      Report::text(listed, outcome.roots, Report::Header{.date = context.today, .home = context.home}, summary, present);
  text += "\n";
  for (const std::string& path : outcome.unreadableRoots) {
    text += "Could not read " + forOutput(DisplayPath::abbreviatingHome(path, context.home), out) + " — " +
            unreadableReason(path, context) + ".\n";
  }
  if (!listsAll) {
    text += std::to_string(summary.fine()) + " universal or Apple-silicon plugins not listed (add --all to see them).\n";
  }
  write(out, text);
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

int run(const std::vector<std::string>& arguments, Output out, Output err, const Context& context) {
  if (arguments.empty() || arguments.front() != "--scan") {
    write(out, usageText());
    out.stream.flush();
    return !arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h") ? 0 : 1;
  }
  const std::variant<ScanOptions, UsageError> parsed = parseScanOptions(arguments, context.home);
  if (const auto* error = std::get_if<UsageError>(&parsed)) return fail(out, err, error->message);
  const ScanOptions& options = std::get<ScanOptions>(parsed);

  const std::variant<std::vector<ScanRoot>, UsageError> roots = rootsFor(options, context.home);
  if (const auto* error = std::get_if<UsageError>(&roots)) return fail(out, err, error->message);

  const ScanOutcome outcome = scanner::Scan().run(std::get<std::vector<ScanRoot>>(roots));
  if (options.isJson) {
    if (!printJson(outcome.plugins, out)) return fail(out, err, "could not encode the scan as JSON");
  } else {
    printText(outcome, options.listsAll, out, context);
  }
  out.stream.flush();
  if (!out.stream) return fail(out, err, "could not write the report to standard output");
  return 0;
}

} // namespace orvane::CLI
