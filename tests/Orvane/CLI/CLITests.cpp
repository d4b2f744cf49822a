/*
 * Checks the terminal report in two layers. Most tests call report(), which runs the command line
 * in-process with a context the test supplies, so home folder, sandbox flag and terminal flag are
 * plain arguments. The last group starts the real executable through orvane() or runInTerminal()
 * to check the process's own environment, streams and exit status. Each test writes the plugin
 * bundles it needs into a TempTree, scans them and compares the output, mostly byte for byte. Two
 * tables, ArgumentCase and FailOnCase, feed parameterized tests for command-line errors and exit
 * statuses.
 */
#include "CLI/CLI.h"
#include "CLI/ScanOptions.h"
#include "InProcessReport.h"
#include "Version.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <regex>
#include <sstream>

namespace orvane {
namespace {

using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

using testing::report;
using testing::reportUnprivileged;

// The default home does not exist, so a path under ~ fails in a predictable way: ~/Plugins is
// reported as /nonexistent-home/Plugins does not exist. Tests that want ~ to resolve, or to be
// printed in the report, pass their tree's root instead.
CLI::Context context(std::string home = "/nonexistent-home") { return testing::reportContext(std::move(home)); }

// The in-process report has a fixed date, so whole outputs can be compared on any day. The date of
// the real executable can only be matched by its shape.
const std::string title = "Orvane \xE2\x80\x94 plugin scan, 2026-03-04\n";

// The real executable, for what only the entry decides: the streams, the terminals, the
// environment and the exit status.
ProgramResult orvane(const std::vector<std::string>& arguments, ProgramOptions options = {}) {
  // try_emplace leaves an existing key alone, so a test that sets HOME or APP_SANDBOX_CONTAINER_ID
  // keeps its own value and the others get these defaults. The options arrive by value, so a
  // caller can change and reuse its own copy for a second run.
  options.environment.try_emplace("HOME", "/nonexistent-home");
  options.environment.try_emplace("APP_SANDBOX_CONTAINER_ID", std::nullopt);
  return testing::runProgram(testing::orvaneBinary(), arguments, options);
}

// One command line with its complete result. The label becomes part of the GoogleTest name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct ArgumentCase {
  const char* label;
  std::vector<std::string> arguments;
  int exitStatus;
  std::string out;
  std::string err;
};

class CommandLine : public ::testing::TestWithParam<ArgumentCase> {};

// Both streams are compared whole, so a message on the wrong stream or an extra line fails the
// case even when the exit status is right.
TEST_P(CommandLine, PrintsExactlyAndExits) {
  const ProgramResult result = report(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, GetParam().exitStatus);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
}

// The rows also fix the order of the checks. Unknown options come first: --json --csv --x
// complains about --x, not about the combination. The combination comes before the paths: --csv
// /nonexistent --json never gets to the missing folder. Then the first missing path in
// command-line order is named, folder or volume alike. A single-dash word is an unknown option as
// the first word but a folder after --scan, and --volume takes the next word even if it looks like
// an option.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        ArgumentCase{"help", {"--help"}, 0, CLI::usageText(), ""},
        ArgumentCase{"helpWithMore", {"--help", "--scan", "x"}, 0, CLI::usageText(), ""},
        ArgumentCase{"shortHelp", {"-h"}, 0, CLI::usageText(), ""},
        ArgumentCase{"scanHelp", {"--scan", "--help"}, 1, "", "error: Unknown option --help\n"},
        ArgumentCase{"unknownAfterFolder", {"--scan", "/", "--verbose"}, 1, "", "error: Unknown option --verbose\n"},
        ArgumentCase{"singleDashIsAFolder", {"--scan", "-v"}, 1, "", "error: -v does not exist\n"},
        ArgumentCase{"firstMissingOnly", {"--scan", "/nonexistent/a", "/nonexistent/b"}, 1, "",
                     "error: /nonexistent/a does not exist\n"},
        ArgumentCase{"tildeExpanded", {"--scan", "~/Plugins"}, 1, "", "error: /nonexistent-home/Plugins does not exist\n"},
        ArgumentCase{"unknownUserKept", {"--scan", "~nosuchuser-orvane/x"}, 1, "",
                     "error: ~nosuchuser-orvane/x does not exist\n"},
        ArgumentCase{"unknownFirstOption", {"--verbose", "--scan"}, 1, "", "error: Unknown option --verbose\n"},
        ArgumentCase{"singleDashFirstWord", {"-x"}, 1, "", "error: Unknown option -x\n"},
        ArgumentCase{"attachedValueOfAFlag", {"--scan", "--json=yes"}, 1, "", "error: Unknown option --json=yes\n"},
        ArgumentCase{"endOfOptions", {"--scan", "--", "--json"}, 1, "", "error: --json does not exist\n"},
        ArgumentCase{"flagAfterEndIsAFolder", {"--scan", "--all", "--", "--all"}, 1, "", "error: --all does not exist\n"},
        ArgumentCase{"secondEndIsAFolder", {"--scan", "--", "--"}, 1, "", "error: -- does not exist\n"},
        ArgumentCase{"optionAfterEndIsNotChecked", {"--scan", "--", "--csv", "--json"}, 1, "", "error: --csv does not exist\n"},
        ArgumentCase{"csvWithJson", {"--scan", "--csv", "/nonexistent", "--json"}, 1, "",
                     "error: --csv and --json cannot be combined\n"},
        ArgumentCase{"unknownBeforeCombination", {"--scan", "--json", "--csv", "--x"}, 1, "", "error: Unknown option --x\n"},
        ArgumentCase{"missingVolume", {"--scan", "--volume", "/nonexistent/Mac"}, 1, "", "error: /nonexistent/Mac does not exist\n"},
        ArgumentCase{"missingVolumeWithEquals", {"--scan", "--volume=~/Mac"}, 1, "",
                     "error: /nonexistent-home/Mac does not exist\n"},
        ArgumentCase{"volumeThatIsNoFolder", {"--scan", "--volume", "/dev/null"}, 1, "", "error: /dev/null is not a folder\n"},
        ArgumentCase{"volumeTakesTheNextWord", {"--scan", "--volume", "--json"}, 1, "", "error: --json does not exist\n"},
        ArgumentCase{"volumeWithoutPath", {"--scan", "--all", "--volume"}, 1, "",
                     "error: --volume needs the path of a mounted volume\n"},
        ArgumentCase{"volumeWithEmptyPath", {"--scan", "--volume="}, 1, "", "error: --volume needs the path of a mounted volume\n"},
        ArgumentCase{"firstMissingOfFoldersAndVolumes", {"--scan", "/", "--volume", "/nonexistent/v", "/nonexistent/f"}, 1, "",
                     "error: /nonexistent/v does not exist\n"},
        ArgumentCase{"failOnWithoutValue", {"--scan", "--fail-on"}, 1, "", "error: --fail-on needs lost or affected\n"},
        ArgumentCase{"failOnWrongValue", {"--scan", "--fail-on=everything"}, 1, "",
                     "error: --fail-on needs lost or affected, not everything\n"},
        ArgumentCase{"failOnIsCaseSensitive", {"--scan", "--fail-on", "Lost"}, 1, "",
                     "error: --fail-on needs lost or affected, not Lost\n"}),
    [](const auto& row) { return std::string(row.param.label); });

// Spelled out in full because the help rows above compare with usageText() itself and would pass
// whatever it said. A change to the usage text has to be repeated here.
TEST(CommandLine, UsageTextIsExact) {
  EXPECT_EQ(CLI::usageText(), "Orvane \xE2\x80\x94 which audio plugins are Intel-only and stop after macOS 27.\n\n"
                              "Launch with no arguments for the app. Report-only from the terminal:\n\n"
                              "  orvane --scan [<folder>\xE2\x80\xA6] [--all] [--json]\n\n"
                              "With no folders, the standard plugin folders are read:\n"
                              "  /Library/Audio/Plug-Ins, ~/Library/Audio/Plug-Ins and the Avid AAX folder.\n\n"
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
                              "  --        Take every later argument as a folder\n\n"
                              "Exit status: 0 after a report, 1 for a wrong command line; 2 and 3 only\n"
                              "with --fail-on.\n\n"
                              "This mode changes nothing on disk.\n");
}

// Calls the parser directly, without a scan, so the paths need not exist.
TEST(CommandLine, ValuesComeAfterEqualsOrAsTheNextWord) {
  using CLI::ScanSource;
  // Both lines hold the same options in the two spellings. -odd stands after --scan and so counts
  // as a folder, and --fail-on is given twice with different values to show which one stays.
  const auto attached = CLI::parseScanOptions({"--scan", "--fail-on=lost", "--volume=~/Mac", "-odd", "--csv", "--fail-on=affected"}, "/home/me");
  const auto separate = CLI::parseScanOptions({"--scan", "--fail-on", "lost", "--volume", "~/Mac", "-odd", "--csv", "--fail-on", "affected"}, "/home/me");
  // Must be an ASSERT: std::get below would throw if the parser had returned its other
  // alternative, and two equal errors would satisfy the comparison on the next line.
  ASSERT_TRUE(std::holds_alternative<CLI::ScanOptions>(attached));
  EXPECT_EQ(attached, separate);
  const CLI::ScanOptions& options = std::get<CLI::ScanOptions>(attached);
  // The later value replaces the earlier one: lost, then affected, leaves affected.
  EXPECT_EQ(options.failOn, CLI::FailOn::affected);
  EXPECT_TRUE(options.isCsv);
  // Folders and volumes share one list in command-line order, and ~/Mac is already expanded
  // against the home folder passed to the parser.
  EXPECT_EQ(options.sources, (std::vector<ScanSource>{{ScanSource::Kind::volume, "/home/me/Mac"}, {ScanSource::Kind::folder, "-odd"}}));
}

// A small studio: one lost, one covered by its universal VST3, one unreadable, one native.
class ScanReport : public ::testing::Test {
protected:
  // The two Tape Echo bundles share a name across formats, which is what makes the Intel-only VST2
  // one covered instead of lost. Broken gets an executable without any header bytes, so no
  // architecture can be read from it. The expected counts, orders and rows in the tests below all
  // depend on these five bundles.
  void SetUp() override {
    const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
    const auto universal = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
    const auto native = BundleKit::thinHeader(BundleKit::sliceArm64e);
    write("Plug-Ins/VST/Old Delay.vst", "Old Delay", intel, "\xC2\xA9 2009 Example Audio GmbH", "1.2");
    write("Plug-Ins/VST/Tape Echo.vst", "Tape Echo", intel, "", "");
    write("Plug-Ins/VST3/Tape Echo.vst3", "Tape Echo", universal, "", "3.0");
    write("Plug-Ins/Components/Broken.component", "Broken", {}, "", "");
    write("Plug-Ins/CLAP/Sparkle.clap", "Sparkle", native, "Copyright 2024 Sample Sound Labs, Inc.", "");
  }

  void write(const std::string& relative, const std::string& name, const std::vector<std::uint8_t>& header,
             const std::string& copyright, const std::string& version) {
    BundleKit::InfoPlist info;
    info.set("CFBundleName", name).set("CFBundleExecutable", name);
    if (!copyright.empty()) info.set("NSHumanReadableCopyright", copyright);
    if (!version.empty()) info.set("CFBundleShortVersionString", version);
    BundleKit::writeBundle(BundleKit::BundleLayout{.bundlePath = tree.path(relative),
                                                   .info = info,
                                                   .form = BundleKit::PlistForm::binary,
                                                   .executableName = name,
                                                   .executable = header,
                                                   .executableSize = 0});
  }

  // Builds the top of a text report: title, count line, folder line and a blank line. The folders
  // are passed as the report should print them, so with ~ where the home folder is abbreviated.
  static std::string header(const std::string& folders, const std::string& counts) {
    return title + counts + "\nFolders: " + folders + "\n\n";
  }

  TempTree tree;
};

// The groups add up to 4 of the 5 plugins, 1 + 1 + 2. The fifth is Broken, which is in the total
// but has no group of its own on this line.
const char* const counts = "5 plugins \xC2\xB7 1 lost \xC2\xB7 1 Intel-only with a native version installed \xC2\xB7 2 fine";

// Without --all the fine plugins are only counted. The 2 in the last line are the universal Tape
// Echo and Sparkle.
TEST_F(ScanReport, ListsAffectedAndUnreadableThenCountsTheRest) {
  const ProgramResult result = report({"--scan", tree.path("Plug-Ins")});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, header(tree.path("Plug-Ins"), counts) +
                            "LOST \xE2\x80\x94 Intel-only, no native version installed. Stops after macOS 27.\n"
                            "  Old Delay 1.2 \xC2\xB7 VST2 \xC2\xB7 Example Audio \xC2\xB7 x86_64\n\n"
                            "INTEL-ONLY, BUT INSTALLED NATIVELY IN ANOTHER FORMAT\n"
                            "  Tape Echo \xC2\xB7 VST2 \xC2\xB7 x86_64 \xC2\xB7 native as VST3\n\n"
                            "UNREADABLE\n"
                            "  Broken \xC2\xB7 AU \xC2\xB7 unreadable\n\n"
                            "2 universal or Apple-silicon plugins not listed (add --all to see them).\n");
}

// The tree's root serves as the home folder, so ~ is expanded for reading and put back for the
// Folders line. Giving --all twice changes nothing. Groups without plugins print no heading, and
// with --all the closing count of unlisted plugins is gone.
TEST_F(ScanReport, AllListsFineAndAbbreviatesTheHomeFolder) {
  const ProgramResult result =
      report({"--scan", "--all", "~/Plug-Ins/VST3", "~/Plug-Ins/CLAP", "--all"}, context(tree.root()));
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out,
            header("~/Plug-Ins/VST3, ~/Plug-Ins/CLAP",
                   "2 plugins \xC2\xB7 0 lost \xC2\xB7 0 Intel-only with a native version installed \xC2\xB7 2 fine") +
                "FINE\n"
                "  Tape Echo 3.0 \xC2\xB7 VST3 \xC2\xB7 x86_64+arm64\n"
                "  Sparkle \xC2\xB7 CLAP \xC2\xB7 Sample Sound Labs \xC2\xB7 arm64e\n\n");
}

// Pins the exact layout for one plugin first, then checks order and siblings on the whole tree by
// parsing.
TEST_F(ScanReport, JsonListsEveryPluginSortedAndPlain) {
  const ProgramResult plain = report({"--scan", tree.path("Plug-Ins/VST3"), "--json"});
  EXPECT_EQ(plain.exitStatus, 0);
  EXPECT_EQ(plain.err, "");
  const std::string bundle = tree.path("Plug-Ins/VST3/Tape Echo.vst3");
  EXPECT_EQ(plain.out, "[\n"
                       "  {\n"
                       "    \"archs\": [\n"
                       "      \"x86_64\",\n"
                       "      \"arm64\"\n"
                       "    ],\n"
                       "    \"bundleName\": \"Tape Echo.vst3\",\n"
                       "    \"executable\": \"Tape Echo\",\n"
                       "    \"format\": \"VST3\",\n"
                       "    \"name\": \"Tape Echo\",\n"
                       "    \"path\": \"" + bundle + "\",\n"
                       "    \"siblings\": [],\n"
                       "    \"verdict\": \"universal\",\n"
                       "    \"version\": \"3.0\"\n"
                       "  }\n"
                       "]\n");

  // JSON holds every plugin anyway, so adding --all must give the same bytes.
  const ProgramResult whole = report({"--scan", "--json", tree.path("Plug-Ins")});
  EXPECT_EQ(report({"--scan", "--json", "--all", tree.path("Plug-Ins")}).out, whole.out);
  const nlohmann::json parsed = nlohmann::json::parse(whole.out);
  // Stops the test here if the count is wrong, before the elements are indexed.
  ASSERT_EQ(parsed.size(), 5U);
  EXPECT_EQ(parsed[0]["name"], "Old Delay");
  // With the whole tree scanned, the Intel-only Tape Echo comes second, after the lost plugin, and
  // now names its universal VST3 twin as a sibling.
  EXPECT_EQ(parsed[1]["siblings"], nlohmann::json::parse(R"([{"format":"VST3","verdict":"universal"}])"));
}

TEST_F(ScanReport, ReportThatCannotBeWrittenIsAnError) {
  // A stream without a buffer fails every write, as standard output does on a full disk.
  std::ostream broken(nullptr);
  // Text and JSON must both notice the failed stream. The status is then 1 although the scan
  // itself succeeded, and the reason goes to the error stream, which still works.
  for (const char* mode : {"--all", "--json"}) {
    std::ostringstream err;
    EXPECT_EQ(CLI::run({"--scan", tree.path("Plug-Ins"), mode}, CLI::Output{broken}, CLI::Output{err}, context()), 1);
    EXPECT_EQ(err.str(), "error: could not write the report to standard output\n");
  }
}

// Lost and covered plugins both carry the verdict intel here; only native_alternatives tells them
// apart, empty for Old Delay and VST3 for Tape Echo. Unlike JSON, a missing vendor or version
// stays as an empty cell so that the columns line up. The order is lost, covered, unreadable, then
// fine.
TEST_F(ScanReport, CsvIsTheAppsExportOfEveryPluginInDisplayOrder) {
  const ProgramResult result = report({"--scan", tree.path("Plug-Ins"), "--csv"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  // The bundle path is the last column and holds the temporary folder, so it is added at run time
  // to the fixed cells.
  const auto row = [this](const std::string& fields, const std::string& bundle) {
    return fields + ",\"" + tree.path("Plug-Ins/" + bundle) + "\"\n";
  };
  EXPECT_EQ(result.out, "name,format,vendor,version,architectures,verdict,native_alternatives,bundle\n" +
                            row(R"("Old Delay","VST2","Example Audio","1.2","x86_64","intel","")", "VST/Old Delay.vst") +
                            row(R"("Tape Echo","VST2","","","x86_64","intel","VST3")", "VST/Tape Echo.vst") +
                            row(R"("Broken","AU","","","","unreadable","")", "Components/Broken.component") +
                            row(R"("Tape Echo","VST3","","3.0","x86_64+arm64","universal","")", "VST3/Tape Echo.vst3") +
                            row(R"("Sparkle","CLAP","Sample Sound Labs","","arm64e","native","")", "CLAP/Sparkle.clap"));
  EXPECT_EQ(report({"--scan", "--all", "--csv", tree.path("Plug-Ins")}).out, result.out);
}

// What a script learns from the exit status, by what the scan met.
struct FailOnCase {
  const char* label;
  std::vector<std::string> folders; ///< below the fixture: fine, covered, lost, broken, plain (a file)
  std::vector<std::string> options;
  // 0 when nothing asked for was found, 2 when a plugin matched --fail-on, 3 when none matched but
  // a folder could not be read.
  int exitStatus;
};

class FailOnStatus : public ::testing::TestWithParam<FailOnCase> {};

// The full tree is built for every case, but only the folders named in the case are scanned, so a
// case meets exactly the conditions it lists.
TEST_P(FailOnStatus, TellsWhatWasFound) {
  const TempTree tree;
  const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
  tree.bundle("fine/Fine.clap", "Fine", "E", BundleKit::thinHeader(BundleKit::sliceArm64));
  tree.bundle("covered/Echo.vst", "Echo", "E", intel);
  tree.bundle("covered/Echo.vst3", "Echo", "E", BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64}));
  // An i386 slice is not native either, so with no twin in another format this plugin counts as
  // lost, as an x86_64 one would.
  tree.bundle("lost/Old.vst", "Old", "E", BundleKit::thinHeader(BundleKit::sliceI386, BundleKit::ByteOrder::little, false));
  tree.bundle("broken/Broken.component", "Broken", "E", {});
  // An existing file passes the command-line check for missing paths but cannot be read as a
  // folder, which is how the cases get an unreadable folder without changing permissions.
  tree.file("plain", "not a folder");
  std::vector<std::string> arguments = {"--scan"};
  for (const std::string& folder : GetParam().folders) arguments.push_back(tree.path(folder));
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const ProgramResult result = report(arguments);
  EXPECT_EQ(result.exitStatus, GetParam().exitStatus) << result.out << result.err;
}

// A matching plugin outranks an unreadable folder: plain with lost gives 2, while plain with fine
// gives 3. A plugin that is unreadable counts for affected but not for lost. When --fail-on is
// repeated the last value decides, so covered with affected and then lost gives 0. Without
// --fail-on the status stays 0 whatever was met.
INSTANTIATE_TEST_SUITE_P(
    CommandLineScan, FailOnStatus,
    ::testing::Values(FailOnCase{"fineLost", {"fine"}, {"--fail-on", "lost"}, 0},
                      FailOnCase{"fineAffected", {"fine"}, {"--fail-on=affected"}, 0},
                      FailOnCase{"coveredLost", {"covered"}, {"--fail-on=lost"}, 0},
                      FailOnCase{"coveredAffected", {"covered"}, {"--fail-on", "affected"}, 2},
                      FailOnCase{"legacyLost", {"lost", "fine"}, {"--fail-on", "lost"}, 2},
                      FailOnCase{"legacyAffected", {"lost"}, {"--fail-on", "affected"}, 2},
                      FailOnCase{"unreadablePluginLost", {"broken"}, {"--fail-on", "lost"}, 0},
                      FailOnCase{"unreadablePluginAffected", {"broken"}, {"--fail-on", "affected"}, 2},
                      FailOnCase{"unreadableFolderLost", {"fine", "plain"}, {"--fail-on", "lost"}, 3},
                      FailOnCase{"unreadableFolderAffected", {"plain", "covered"}, {"--fail-on", "affected"}, 2},
                      FailOnCase{"lostBeforeUnreadableFolder", {"plain", "lost"}, {"--fail-on", "lost"}, 2},
                      FailOnCase{"lastFailOnCounts", {"covered"}, {"--fail-on", "affected", "--fail-on", "lost"}, 0},
                      FailOnCase{"withoutFailOn", {"lost", "plain", "broken"}, {}, 0},
                      FailOnCase{"json", {"lost"}, {"--json", "--fail-on", "lost"}, 2},
                      FailOnCase{"csvUnreadableFolder", {"plain"}, {"--csv", "--fail-on", "affected"}, 3}),
    [](const auto& row) { return std::string(row.param.label); });

// Beside JSON or CSV the "Could not read" lines go to standard error; the text report keeps
// them on standard output.
TEST(CommandLineScan, DataAloneOnStandardOutput) {
  const TempTree tree;
  tree.bundle("fine/Fine.clap", "Fine", "E", BundleKit::thinHeader(BundleKit::sliceArm64));
  tree.file("plain", "not a folder");
  // The same line is expected from all three forms; only the stream differs.
  const std::string line = "Could not read " + tree.path("plain") + " \xE2\x80\x94 not a directory.\n";
  const ProgramResult json = report({"--scan", tree.path("fine"), tree.path("plain"), "--json"});
  EXPECT_EQ(json.exitStatus, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out).size(), 1U);
  EXPECT_EQ(json.err, line);
  const ProgramResult csv = report({"--scan", tree.path("plain"), tree.path("fine"), "--csv"});
  // The unreadable folder leaves no trace in the data: the CSV equals that of a scan without it.
  EXPECT_EQ(csv.out, report({"--scan", tree.path("fine"), "--csv"}).out);
  EXPECT_EQ(csv.err, line);
  const ProgramResult text = report({"--scan", tree.path("plain"), tree.path("fine"), "--all"});
  EXPECT_EQ(text.err, "");
  EXPECT_TRUE(text.out.ends_with("\n\n" + line)) << text.out;
}

// The same CSV as the app's export: a cell a spreadsheet would run as a formula is text.
TEST(CommandLineScan, CsvShowsFormulaCellsAsText) {
  const TempTree tree;
  tree.bundle("Odd.vst", "+cmd|' /C calc'!A0", "Engine", BundleKit::thinHeader(BundleKit::sliceX86_64));
  const ProgramResult csv = report({"--scan", tree.root(), "--csv"});
  // The added apostrophe stands inside the quotes, directly before the plus sign. The apostrophes
  // further on in the name stay as they are.
  EXPECT_NE(csv.out.find("\n\"'+cmd|' /C calc'!A0\",\"VST2\",\"\","), std::string::npos) << csv.out;
}

// In CSV a line break inside a quoted cell is part of the format, so it stays a real line break
// even on a terminal, while the escape character is shown as \033. The text report below differs:
// it shows the line break as \n too.
TEST(CommandLineScan, CsvOnATerminalIsEscapedLineByLine) {
  const TempTree tree;
  tree.bundle("Odd.vst", "Evil\x1B[2J\nName", "Engine", BundleKit::thinHeader(BundleKit::sliceX86_64));
  const ProgramResult shown = report({"--scan", tree.root(), "--csv"}, context(), true);
  EXPECT_EQ(shown.out.find('\x1B'), std::string::npos);
  EXPECT_NE(shown.out.find("\n\"Evil\\033[2J\nName\",\"VST2\""), std::string::npos) << shown.out;
  // The same scan into a pipe keeps the raw byte, so a program reading the CSV gets the exact
  // name.
  EXPECT_NE(report({"--scan", tree.root(), "--csv"}).out.find("\n\"Evil\x1B[2J\nName\",\"VST2\""), std::string::npos);
}

// No plugin means no group headings, yet the counts and the closing line are still printed, and
// JSON gives an empty array instead of no output.
TEST(CommandLineScan, EmptyScanPrintsHeadAndZeroCount) {
  const TempTree tree;
  const ProgramResult text = report({"--scan", tree.root()});
  EXPECT_EQ(text.out, title +
                          "0 plugins \xC2\xB7 0 lost \xC2\xB7 0 Intel-only with a native version installed \xC2\xB7 0 fine\n"
                          "Folders: " + tree.root() + "\n\n"
                          "0 universal or Apple-silicon plugins not listed (add --all to see them).\n");
  EXPECT_EQ(report({"--scan", tree.root(), "--json"}).out, "[]\n");
}

// The standard folders include /Library/Audio/Plug-Ins, whose contents depend on the machine
// running the test. So only the status, the empty error stream and the end of the closing line are
// checked, not the counts.
TEST(CommandLineScan, MissingDefaultFoldersAreNoError) {
  const ProgramResult result = report({"--scan"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("not listed (add --all to see them).\n"), std::string::npos);
}

// Permissions do not stop a privileged user from reading, so these scans run as an unprivileged
// one, and the test is skipped where there is none.
TEST(CommandLineScan, UnreadableFolderNamesTheReason) {
  const TempTree tree;
  tree.folder("locked");
  ::chmod(tree.path("locked").c_str(), 0);
  tree.file("file", "x");
  testing::openUpForOthers(tree.root());
  CLI::Context given = context(tree.root());
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const ProgramResult outside = reportUnprivileged({"--scan", tree.path("locked"), "--all", tree.path("file")}, given);
  EXPECT_EQ(outside.exitStatus, 0);
  EXPECT_EQ(outside.err, "");
  EXPECT_NE(outside.out.find("Folders: ~/locked, ~/file\n"), std::string::npos);
  // The failures follow the order of the folders on the command line, each with its own reason,
  // and abbreviate the home folder as the Folders line does.
  EXPECT_TRUE(outside.out.ends_with("\n\nCould not read ~/locked \xE2\x80\x94 permission denied.\n"
                                    "Could not read ~/file \xE2\x80\x94 not a directory.\n"))
      << outside.out;

  // The folder and its permissions stay the same; only this flag turns "permission denied" into
  // the hint about the sandbox.
  given.isSandboxed = true;
  const ProgramResult sandboxed = reportUnprivileged({"--scan", tree.path("locked")}, given);
  // This run has no --all, so the count of unlisted plugins follows the failure lines. With --all,
  // as above, the failure lines end the report.
  EXPECT_NE(sandboxed.out.find("Could not read ~/locked \xE2\x80\x94 the App Sandbox blocks it; grant it in the app.\n"
                               "0 universal"),
            std::string::npos)
      << sandboxed.out;
  const ProgramResult json = reportUnprivileged({"--scan", tree.path("locked"), "--json"}, given);
  EXPECT_EQ(json.out, "[]\n");
  EXPECT_EQ(json.err, "Could not read ~/locked \xE2\x80\x94 the App Sandbox blocks it; grant it in the app.\n");
}

// Into a pipe the text report passes names through byte for byte, control characters and line
// breaks included. JSON cannot do that with the file name, since a lone \xFF is not valid UTF-8.
TEST(CommandLineScan, OddNamesStayExactInPipesAndValidInJson) {
  const TempTree tree;
  const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
  tree.bundle("Bad\xFF.vst", "Evil\x1B[2J\nName", "Engine", intel);
  tree.bundle("Good.vst", "Good", "Engine", intel);
  const ProgramResult text = report({"--scan", tree.root()});
  EXPECT_NE(text.out.find("  Evil\x1B[2J\nName \xC2\xB7 VST2 \xC2\xB7 x86_64\n"), std::string::npos);
  EXPECT_NE(text.out.find("  Good \xC2\xB7 VST2"), std::string::npos);

  const ProgramResult json = report({"--scan", tree.root(), "--json"});
  EXPECT_EQ(json.exitStatus, 0);
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  ASSERT_EQ(parsed.size(), 2U);
  EXPECT_EQ(parsed[0]["name"], "Evil\x1B[2J\nName");
  // The invalid byte becomes U+FFFD, the replacement character, which is EF BF BD in UTF-8. The
  // name above comes from the Info.plist, not from the file name, and survives unchanged.
  EXPECT_EQ(parsed[0]["bundleName"], "Bad\xEF\xBF\xBD.vst");
}

// The third argument of report() makes the output count as a terminal. The escapes are octal: 0x1B
// is 27, so 3 * 8 + 3, written \033. A line break in a name is shown as \n, so a plugin cannot add
// lines of its own to the report.
TEST(CommandLineScan, TerminalSeesOutsideTextEscaped) {
  const TempTree tree;
  const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
  tree.bundle("Bad\xFF\x1B]0;x\x07.vst", "Evil\x1B[2J\nName", "Engine", intel);
  const ProgramResult shown = report({"--scan", tree.root()}, context(), true);
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_NE(shown.out.find("  Evil\\033[2J\\nName \xC2\xB7 VST2 \xC2\xB7 x86_64\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find('\x1B'), std::string::npos);

  const ProgramResult json = report({"--scan", tree.root(), "--json"}, context(), true);
  EXPECT_NE(json.out.find(R"("name": "Evil\u001b[2J\nName")"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.find('\x1B'), std::string::npos);

  // Error messages repeat words from the command line, so they are escaped in the same way.
  const ProgramResult error = report({"--scan", "/nonexistent/\x1B[2J"}, context(), true);
  EXPECT_EQ(error.err, "error: /nonexistent/\\033[2J does not exist\n");
}

// A right-to-left override would show the rest of the line reversed; DEL is escaped alike in
// every form on a terminal. A pipe gets both raw, and the JSON stays the same value.
TEST(CommandLineScan, TerminalSeesBidiControlsAndDeleteEscaped) {
  const TempTree tree;
  // The literal is split because E is a hexadecimal digit: written in one piece, \xAE would
  // swallow the E of Evil and no longer fit in one byte.
  tree.bundle("Odd.vst", "\xE2\x80\xAE" "Evil\x7F", "Engine", BundleKit::thinHeader(BundleKit::sliceX86_64));
  // True if either character is present unescaped. U+202E is searched for as its three UTF-8
  // bytes.
  const auto hasRaw = [](const std::string& out) {
    return out.find('\x7F') != std::string::npos || out.find("\xE2\x80\xAE") != std::string::npos;
  };
  const ProgramResult text = report({"--scan", tree.root()}, context(), true);
  EXPECT_NE(text.out.find("  \\u202EEvil\\177 \xC2\xB7 VST2 \xC2\xB7 x86_64\n"), std::string::npos) << text.out;
  EXPECT_FALSE(hasRaw(text.out));
  const ProgramResult csv = report({"--scan", tree.root(), "--csv"}, context(), true);
  EXPECT_NE(csv.out.find("\n\"\\u202EEvil\\177\",\"VST2\""), std::string::npos) << csv.out;
  EXPECT_FALSE(hasRaw(csv.out));

  const ProgramResult json = report({"--scan", tree.root(), "--json"}, context(), true);
  EXPECT_NE(json.out.find(R"("name": "\u202eEvil\u007f")"), std::string::npos) << json.out;
  EXPECT_FALSE(hasRaw(json.out));
  const ProgramResult piped = report({"--scan", tree.root(), "--json"});
  EXPECT_NE(piped.out.find("\"name\": \"\xE2\x80\xAE" "Evil\x7F\""), std::string::npos) << piped.out;
  // The escaped and the raw JSON differ as text but must parse to equal values, so a reader gets
  // the same name from both.
  EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::parse(piped.out));
  EXPECT_EQ(nlohmann::json::parse(piped.out)[0]["name"], "\xE2\x80\xAE" "Evil\x7F");
}

// --- The executable: what the entry reads of the process and hands to the report

// Words that are not the terminal report's start the windowed modes. A platform that does not
// exist makes the app end at once where Qt is built in; a build without Qt says it has none.
class WindowedModes : public ::testing::TestWithParam<std::vector<std::string>> {};

// The status and the wording of the failure depend on the build, so the test checks only that the
// run fails, writes nothing to standard output and does not reject the words as an unknown option.
TEST_P(WindowedModes, AreNotTheTerminalReport) {
  ProgramOptions options;
  options.environment["QT_QPA_PLATFORM"] = "orvane-no-such-platform";
  options.environment["ORVANE_TRACE"] = std::nullopt;
  const ProgramResult result = orvane(GetParam(), options);
  EXPECT_NE(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.find("Unknown option"), std::string::npos);
}

// No words at all, a plain word without --scan, and --render-preview with too few and too many
// words. An unknown option as the first word is tested below instead, because it ends with an
// error on the terminal.
INSTANTIATE_TEST_SUITE_P(Arguments, WindowedModes,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"Plug-Ins"},
                                           std::vector<std::string>{"--render-preview"},
                                           std::vector<std::string>{"--render-preview", "out.png", "about", "extra"}));

// Repeats a few rows of the table through the real process, to show that status and both streams
// arrive unchanged. --scan takes no attached value, so --scan=/ is rejected as a whole word.
TEST(Executable, EndsWithTheReportsStatusOnItsStreams) {
  EXPECT_EQ(orvane({"--help"}).exitStatus, 0);
  EXPECT_EQ(orvane({"--help"}).out, CLI::usageText());
  const ProgramResult unknown = orvane({"--scan", "--verbose"});
  EXPECT_EQ(unknown.exitStatus, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "error: Unknown option --verbose\n");
  // An option the program does not know never starts the window.
  for (const char* option : {"--verbose", "-odd", "--scan=/"}) {
    const ProgramResult first = orvane({option});
    EXPECT_EQ(first.exitStatus, 1) << option;
    EXPECT_EQ(first.out, "") << option;
    EXPECT_EQ(first.err, "error: Unknown option " + std::string(option) + "\n");
  }
}

TEST(Executable, PrintsItsVersion) {
  // The first element names its type because the element type of the list cannot be deduced from a
  // nested brace list; the second is then converted to it. It also shows that words after -V are
  // ignored.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"}, {"-V", "--scan"}}) {
    const ProgramResult result = orvane(arguments);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "orvane " + std::string(version) + "\n");
    EXPECT_EQ(result.err, "");
  }
}

// The in-process tests hand date, home folder and sandbox flag to the report themselves. Here the
// executable has to find all three on its own, from the clock and its environment.
TEST(Executable, GivesTheReportTodayTheHomeFolderAndTheSandbox) {
  const TempTree tree;
  tree.folder("locked");
  ::chmod(tree.path("locked").c_str(), 0);
  testing::openUpForOthers(tree.root());
  ProgramOptions options;
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  options.isUnprivileged = true;
  // Takes precedence over the default in orvane(), so ~/locked leads into the tree and is printed
  // with ~ again.
  options.environment["HOME"] = tree.root();
  const ProgramResult plain = orvane({"--scan", "~/locked"}, options);
  EXPECT_EQ(plain.exitStatus, 0);
  EXPECT_EQ(plain.err, "");
  // Today's date is the clock's; its shape is what the entry adds.
  EXPECT_TRUE(std::regex_search(plain.out, std::regex("^Orvane \xE2\x80\x94 plugin scan, [0-9]{4}-[0-9]{2}-[0-9]{2}\n")))
      << plain.out;
  EXPECT_NE(plain.out.find("Folders: ~/locked\n"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("Could not read ~/locked \xE2\x80\x94 permission denied.\n"), std::string::npos) << plain.out;

  // With this variable set, the same locked folder is reported with the sandbox reason instead of
  // "permission denied".
  options.environment["APP_SANDBOX_CONTAINER_ID"] = "";
  const ProgramResult sandboxed = orvane({"--scan", "~/locked"}, options);
  EXPECT_NE(sandboxed.out.find("Could not read ~/locked \xE2\x80\x94 the App Sandbox blocks it; grant it in the app.\n"),
            std::string::npos)
      << sandboxed.out;
}

TEST(Executable, EscapesForATerminalOnly) {
  const TempTree tree;
  const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
  tree.bundle("Odd.vst", "Evil\x1B[2J\nName", "Engine", intel);
  ProgramOptions options;
  options.environment["HOME"] = "/nonexistent-home";
  // Starts the program directly and not through orvane(), so the default environment of that
  // helper does not apply and HOME is set above.
  const ProgramResult shown = testing::runInTerminal(testing::orvaneBinary(), {"--scan", tree.root()}, options);
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_NE(shown.out.find("  Evil\\033[2J\\nName \xC2\xB7 VST2 \xC2\xB7 x86_64\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find('\x1B'), std::string::npos);

  const ProgramResult error = testing::runInTerminal(testing::orvaneBinary(), {"--scan", "/nonexistent/\x1B[2J"}, options);
  // The error message is read from out here, because what the program writes to the terminal
  // arrives as one stream.
  EXPECT_EQ(error.out, "error: /nonexistent/\\033[2J does not exist\n");

  // The same executable and folder through a pipe keep the raw bytes, so it is the terminal that
  // decides and not the build.
  EXPECT_NE(orvane({"--scan", tree.root()}).out.find("  Evil\x1B[2J\nName \xC2\xB7"), std::string::npos);
}

} // namespace
} // namespace orvane
