/*
 * Compares the text and CSV reports with complete literal strings, so a changed space, separator
 * or line order fails a test. Rows of plugin records go through parametrised suites to
 * Report::text or Report::csv, and the whole returned string is checked at once. The text rows
 * share one fixed header, whose date and home folder must agree with the expected title and with
 * the "~" in the folder line. Single tests cover the presenter callback, date padding and the
 * guard against spreadsheet formulas.
 */
#include "Report/Report.h"
#include "Support/PluginRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane {
namespace {

using F = PluginFormat;
using V = Verdict;

using testing::makePlugin;

// The order inside these lists matters: the reports print architectures in list order, so `both`
// must come out as "x86_64+arm64".
const std::vector<Arch> intelOnly = {Arch::x86_64};
const std::vector<Arch> appleOnly = {Arch::arm64};
const std::vector<Arch> both = {Arch::x86_64, Arch::arm64};

// Every report below is made on one day, for one home folder.
const Report::Header header{.date = std::chrono::year{2026} / std::chrono::March / 4, .home = "/Users/me"};
// Spells out the date held in `header`; change one and the other has to follow, or the text tests
// fail on their first line.
const std::string title = "Orvane — plugin scan, 2026-03-04\n";

// --- text

struct TextCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the suite.
  std::string name;
  std::vector<Plugin> plugins;
  // Each root is a path and two flags. A root shows on the "Folders:" line only when both flags
  // are true, as "/Volumes/Off" and "/Volumes/Gone" in the table demonstrate.
  std::vector<ScanRoot> scanned;
  // With nullopt the counts line is worked out from `plugins`; with a value it comes from the
  // summary, even when the list holds fewer records.
  std::optional<ScanSummary> summary;
  // Everything after the title line, which the test puts in front itself.
  std::string afterTitle;
};

class ReportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReportTextTest, IsExactly) {
  const TextCase& row = GetParam();
  EXPECT_EQ(Report::text(row.plugins, row.scanned, header, row.summary), title + row.afterTitle);
}

// The numbers agree with each other: 4 + 3 + 3 + 1 + 1 verdicts make 12, and 2 lost plus 2 covered
// make the 3 intel and 1 legacy. The report's "7 fine" is 4 universal plus 3 native.
ScanSummary wholeScan() {
  ScanSummary summary;
  summary.total = 12;
  summary.universal = 4;
  summary.native = 3;
  summary.intel = 3;
  summary.legacy = 1;
  summary.unreadable = 1;
  summary.lost = 2;
  summary.covered = 2;
  return summary;
}

// In EverySection, Lost One is lost although it has a VST3 sibling, because that sibling is
// Intel-only too. Demo Synth as VST2 is covered: its CLAP sibling is left out as Intel-only, and
// the other two print as "VST3, AU" though given the other way round. Broken appears in the total
// of 6 but in none of the other three counts. Records keep their input order within a section, and
// "/Users/meadow" stays whole because "/Users/me" matches only as a full folder name.
INSTANTIATE_TEST_SUITE_P(
    Report, ReportTextTest,
    ::testing::Values(
        TextCase{"NothingFound", {}, {}, std::nullopt,
                 "0 plugins · 0 lost · 0 Intel-only with a native version installed · 0 fine\n"
                 "Folders: \n"},
        TextCase{"EverySection",
                 {makePlugin("Demo Synth", F::au, V::native, {.archs = appleOnly}),
                  makePlugin("Old Verb", F::vst2, V::legacy, {.vendor = "Relic", .archs = std::vector{Arch::i386, Arch::ppc}}),
                  makePlugin("Demo Synth", F::vst2, V::intel,
                         {.vendor = "Example Audio", .version = "2.1.0", .archs = intelOnly,
                          .siblings = {{F::au, V::native}, {F::clap, V::intel}, {F::vst3, V::universal}}}),
                  makePlugin("Broken", F::clap, V::unreadable),
                  makePlugin("Tape", F::vst3, V::universal,
                         {.vendor = "Acme", .version = "1.0", .archs = both, .siblings = {{F::au, V::native}}}),
                  makePlugin("Lost One", F::aax, V::intel, {.archs = intelOnly, .siblings = {{F::vst3, V::intel}}})},
                 {{"/Users/me/Library/Audio/Plug-Ins", true, true},
                  {"/Library/Audio/Plug-Ins", true, true},
                  {"/Volumes/Off", false, true},
                  {"/Volumes/Gone", true, false},
                  {"/Users/meadow", true, true}},
                 std::nullopt,
                 "6 plugins · 2 lost · 1 Intel-only with a native version installed · 2 fine\n"
                 "Folders: ~/Library/Audio/Plug-Ins, /Library/Audio/Plug-Ins, /Users/meadow\n"
                 "\n"
                 "LOST — Intel-only, no native version installed. Stops after macOS 27.\n"
                 "  Old Verb · VST2 · Relic · i386+ppc\n"
                 "  Lost One · AAX · x86_64\n"
                 "\n"
                 "INTEL-ONLY, BUT INSTALLED NATIVELY IN ANOTHER FORMAT\n"
                 "  Demo Synth 2.1.0 · VST2 · Example Audio · x86_64 · native as VST3, AU\n"
                 "\n"
                 "UNREADABLE\n"
                 "  Broken · CLAP · unreadable\n"
                 "\n"
                 "FINE\n"
                 "  Demo Synth · AU · arm64\n"
                 "  Tape 1.0 · VST3 · Acme · x86_64+arm64 · native as AU\n"},
        TextCase{"GivenSummaryCountsTheWholeScan",
                 {makePlugin("Tape", F::vst3, V::universal, {.archs = both})},
                 {{"/Users/me", true, true}},
                 wholeScan(),
                 "12 plugins · 2 lost · 2 Intel-only with a native version installed · 7 fine\n"
                 "Folders: ~\n"
                 "\n"
                 "FINE\n"
                 "  Tape · VST3 · x86_64+arm64\n"}),
    [](const auto& row) { return row.param.name; });

// The presenter wraps names, versions, vendors and folders, while formats, architectures, counts
// and the date pass by it. It sees a folder after the home path is shortened, hence "[~/Plug-Ins]"
// rather than "~[/Plug-Ins]".
TEST(ReportPresent, AppliesToEveryOutsideTextOnly) {
  const std::vector<Plugin> plugins = {
      makePlugin("Demo", F::vst2, V::intel,
             {.vendor = "Acme", .version = "1.0", .archs = intelOnly, .siblings = {{F::au, V::native}}})};
  const std::vector<ScanRoot> scanned = {{"/Users/me/Plug-Ins", true, true}, {"/Library", true, true}};
  const Report::FieldPresenter bracket = [](std::string_view text) { return "[" + std::string(text) + "]"; };
  EXPECT_EQ(Report::text(plugins, scanned, header, std::nullopt, bracket),
            title +
               "1 plugins · 0 lost · 1 Intel-only with a native version installed · 0 fine\n"
               "Folders: [~/Plug-Ins], [/Library]\n"
               "\n"
               "INTEL-ONLY, BUT INSTALLED NATIVELY IN ANOTHER FORMAT\n"
               "  [Demo] [1.0] · VST2 · [Acme] · x86_64 · native as AU\n");
}

TEST(ReportHeader, DateIsIsoWithAFourDigitYear) {
  using namespace std::chrono;
  EXPECT_EQ(Report::isoDate(year{2026} / December / 31), "2026-12-31");
  EXPECT_EQ(Report::isoDate(year{2027} / January / 1), "2027-01-01");
  // A year below 1000 is padded with zeros to keep the width: 999 gives "0999".
  EXPECT_EQ(Report::isoDate(year{999} / March / 4), "0999-03-04");
}

// --- CSV

struct CsvCase {
  std::string name;
  std::vector<Plugin> plugins;
  std::string csv;
};

class ReportCsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ReportCsvTest, IsExactly) { EXPECT_EQ(Report::csv(GetParam().plugins), GetParam().csv); }

// The column names are the one line written without quotes. With no plugins it is the entire
// output.
const std::string csvHeader = "name,format,vendor,version,architectures,verdict,native_alternatives,bundle\n";

// A quote inside a field is doubled, a line break stays inside the quotes, and a missing value is
// written as an empty quoted field. The alternatives column joins formats with "+" and drops the
// Intel-only CLAP sibling, so AU, VST3 and CLAP become "VST3+AU".
INSTANTIATE_TEST_SUITE_P(
    Report, ReportCsvTest,
    ::testing::Values(
        CsvCase{"OnlyHeader", {}, csvHeader},
        CsvCase{"QuotesEveryField",
                {makePlugin("Demo Synth", F::vst2, V::intel,
                        {.vendor = "Example Audio", .version = "2.1.0", .archs = intelOnly,
                         .siblings = {{F::au, V::universal}, {F::vst3, V::native}, {F::clap, V::intel}}}),
                 makePlugin("Say \"Hi\"", F::au, V::unreadable),
                 makePlugin("Two\nLines, one field", F::clap, V::universal, {.archs = both})},
                csvHeader +
                    "\"Demo Synth\",\"VST2\",\"Example Audio\",\"2.1.0\",\"x86_64\",\"intel\",\"VST3+AU\","
                    "\"/Library/Audio/Plug-Ins/Demo Synth.vst\"\n"
                    "\"Say \"\"Hi\"\"\",\"AU\",\"\",\"\",\"\",\"unreadable\",\"\","
                    "\"/Library/Audio/Plug-Ins/Say \"\"Hi\"\".component\"\n"
                    "\"Two\nLines, one field\",\"CLAP\",\"\",\"\",\"x86_64+arm64\",\"universal\",\"\","
                    "\"/Library/Audio/Plug-Ins/Two\nLines, one field.clap\"\n"}),
    [](const auto& row) { return row.param.name; });

// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or a carriage return as
// a formula; such a field gets an apostrophe inside its quotes. Each row is the plugin's name.
struct CsvFieldCase {
  std::string name;
  std::string field;
  // The first cell as it stands in the file, with its outer quotes.
  std::string written;
};

class ReportCsvFieldTest : public ::testing::TestWithParam<CsvFieldCase> {};

TEST_P(ReportCsvFieldTest, IsWrittenAs) {
  const CsvFieldCase& row = GetParam();
  // The bundle name is fixed, so the odd characters in `field` reach the name column alone and the
  // rest of the row stays constant.
  const std::string csv = Report::csv({makePlugin(row.field, F::vst3, V::native, {.bundleName = "Demo.vst3"})});
  EXPECT_EQ(csv, csvHeader + row.written + ",\"VST3\",\"\",\"\",\"\",\"native\",\"\",\"/Library/Audio/Plug-Ins/Demo.vst3\"\n");
}

// The guard looks at the raw field before quotes are doubled: "=1" with its own quotes starts with
// a quote character and gets no apostrophe. A leading space, line feed or full-width equals sign
// gets none either. The full-width literals are split before the "1" because a hex escape would
// otherwise take that digit as part of itself.
INSTANTIATE_TEST_SUITE_P(
    Report, ReportCsvFieldTest,
    ::testing::Values(CsvFieldCase{"Equals", "=HYPERLINK(\"http://x.test\", \"x\")",
                                   "\"'=HYPERLINK(\"\"http://x.test\"\", \"\"x\"\")\""},
                      CsvFieldCase{"Plus", "+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
                      CsvFieldCase{"Minus", "-2+3", "\"'-2+3\""},
                      CsvFieldCase{"At", "@SUM(A1)", "\"'@SUM(A1)\""},
                      CsvFieldCase{"Tab", "\t=1", "\"'\t=1\""},
                      CsvFieldCase{"CarriageReturn", "\r=1", "\"'\r=1\""},
                      CsvFieldCase{"OnlyThePrefix", "=", "\"'=\""},
                      // Only the first character counts.
                      CsvFieldCase{"PrefixesLater", "a=b+c-d@e\tf\rg", "\"a=b+c-d@e\tf\rg\""},
                      CsvFieldCase{"SpaceFirst", " =1", "\" =1\""},
                      CsvFieldCase{"LineFeedFirst", "\n=1", "\"\n=1\""},
                      CsvFieldCase{"QuoteFirst", "\"=1\"", "\"\"\"=1\"\"\""},
                      CsvFieldCase{"ApostropheFirst", "'=1", "\"'=1\""},
                      CsvFieldCase{"FullWidthEquals", "\xEF\xBC\x9D" "1", "\"\xEF\xBC\x9D" "1\""},
                      CsvFieldCase{"Empty", "", "\"\""},
                      CsvFieldCase{"Digits", "2.0", "\"2.0\""}),
    [](const auto& row) { return row.param.name; });

// The rule is the same in every column: the vendor, the version and the bundle path come from
// outside too, and a folder named on the command line may be relative ("-odd/…").
TEST(ReportCsv, GuardsEveryOutsideColumn) {
  Plugin plugin = makePlugin("@Synth", F::au, V::intel, {.vendor = "=Vendor", .version = "-1", .archs = intelOnly});
  // The path is replaced after the record is made, giving a relative one. Its leading "-" brings a
  // single apostrophe; the "+" after the slash is not at the start of the field and brings none.
  plugin.path = "-odd/+Synth.component";
  EXPECT_EQ(Report::csv({plugin}),
            csvHeader + "\"'@Synth\",\"AU\",\"'=Vendor\",\"'-1\",\"x86_64\",\"intel\",\"\",\"'-odd/+Synth.component\"\n");
}

} // namespace
} // namespace orvane
