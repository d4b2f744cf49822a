#include "Report/Report.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {
namespace {

using F = PluginFormat;
using V = Verdict;

struct Fields {
  std::optional<std::string> vendor = std::nullopt;
  std::optional<std::string> version = std::nullopt;
  std::optional<std::vector<Arch>> archs = std::nullopt;
  std::vector<Sibling> siblings = {};
};

Plugin plugin(const std::string& name, PluginFormat format, Verdict verdict, Fields fields = {}) {
  return Plugin{"/Library/Audio/Plug-Ins/" + name, name, name, format, fields.vendor, fields.version,
                std::nullopt, std::nullopt, fields.archs, verdict, fields.siblings, std::nullopt};
}

const std::vector<Arch> intelOnly = {Arch::x86_64};
const std::vector<Arch> appleOnly = {Arch::arm64};
const std::vector<Arch> both = {Arch::x86_64, Arch::arm64};

std::string todayInUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
  return date;
}

// Checks the whole report. The date is read on both sides of the call, so a run across
// midnight (UTC) still compares against the date the report saw.
void expectReport(const std::function<std::string()>& makeReport, const std::string& afterTitle) {
  const std::string before = todayInUtc();
  const std::string report = makeReport();
  const std::string after = todayInUtc();
  const std::string title = "Orvane — plugin scan, ";
  if (report.starts_with(title + after)) {
    EXPECT_EQ(report, title + after + "\n" + afterTitle);
  } else {
    EXPECT_EQ(report, title + before + "\n" + afterTitle);
  }
}

class ReportEnvironment : public ::testing::Test {
protected:
  ReportEnvironment() { environment_.set("HOME", "/Users/me"); }

private:
  testing::ScopedEnvironment environment_;
};

// --- text

struct TextCase {
  std::string name;
  std::vector<Plugin> plugins;
  std::vector<ScanRoot> scanned;
  std::optional<ScanSummary> summary;
  std::string afterTitle;
};

class ReportTextTest : public ReportEnvironment, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReportTextTest, IsExactly) {
  const TextCase& row = GetParam();
  expectReport([&row] { return Report::text(row.plugins, row.scanned, row.summary); }, row.afterTitle);
}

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

INSTANTIATE_TEST_SUITE_P(
    Report, ReportTextTest,
    ::testing::Values(
        TextCase{"NothingFound", {}, {}, std::nullopt,
                 "0 plugins · 0 lost · 0 Intel-only with a native version installed · 0 fine\n"
                 "Folders: \n"},
        TextCase{"EverySection",
                 {plugin("Demo Synth", F::au, V::native, {.archs = appleOnly}),
                  plugin("Old Verb", F::vst2, V::legacy, {.vendor = "Relic", .archs = std::vector{Arch::i386, Arch::ppc}}),
                  plugin("Demo Synth", F::vst2, V::intel,
                         {.vendor = "Example Audio", .version = "2.1.0", .archs = intelOnly,
                          .siblings = {{F::au, V::native}, {F::clap, V::intel}, {F::vst3, V::universal}}}),
                  plugin("Broken", F::clap, V::unreadable),
                  plugin("Tape", F::vst3, V::universal,
                         {.vendor = "Acme", .version = "1.0", .archs = both, .siblings = {{F::au, V::native}}}),
                  plugin("Lost One", F::aax, V::intel, {.archs = intelOnly, .siblings = {{F::vst3, V::intel}}})},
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
                 {plugin("Tape", F::vst3, V::universal, {.archs = both})},
                 {{"/Users/me", true, true}},
                 wholeScan(),
                 "12 plugins · 2 lost · 2 Intel-only with a native version installed · 7 fine\n"
                 "Folders: ~\n"
                 "\n"
                 "FINE\n"
                 "  Tape · VST3 · x86_64+arm64\n"}),
    [](const auto& row) { return row.param.name; });

class ReportPresentTest : public ReportEnvironment {};

TEST_F(ReportPresentTest, AppliesToEveryOutsideTextOnly) {
  const std::vector<Plugin> plugins = {
      plugin("Demo", F::vst2, V::intel,
             {.vendor = "Acme", .version = "1.0", .archs = intelOnly, .siblings = {{F::au, V::native}}})};
  const std::vector<ScanRoot> scanned = {{"/Users/me/Plug-Ins", true, true}, {"/Library", true, true}};
  const Report::FieldPresenter bracket = [](std::string_view text) { return "[" + std::string(text) + "]"; };
  expectReport([&] { return Report::text(plugins, scanned, std::nullopt, bracket); },
               "1 plugins · 0 lost · 1 Intel-only with a native version installed · 0 fine\n"
               "Folders: [~/Plug-Ins], [/Library]\n"
               "\n"
               "INTEL-ONLY, BUT INSTALLED NATIVELY IN ANOTHER FORMAT\n"
               "  [Demo] [1.0] · VST2 · [Acme] · x86_64 · native as AU\n");
}

// --- CSV

struct CsvCase {
  std::string name;
  std::vector<Plugin> plugins;
  std::string csv;
};

class ReportCsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ReportCsvTest, IsExactly) { EXPECT_EQ(Report::csv(GetParam().plugins), GetParam().csv); }

const std::string csvHeader = "name,format,vendor,version,architectures,verdict,native_alternatives,bundle\n";

INSTANTIATE_TEST_SUITE_P(
    Report, ReportCsvTest,
    ::testing::Values(
        CsvCase{"OnlyHeader", {}, csvHeader},
        CsvCase{"QuotesEveryField",
                {plugin("Demo Synth", F::vst2, V::intel,
                        {.vendor = "Example Audio", .version = "2.1.0", .archs = intelOnly,
                         .siblings = {{F::au, V::universal}, {F::vst3, V::native}, {F::clap, V::intel}}}),
                 plugin("Say \"Hi\"", F::au, V::unreadable),
                 plugin("Two\nLines, one field", F::clap, V::universal, {.archs = both})},
                csvHeader +
                    "\"Demo Synth\",\"VST2\",\"Example Audio\",\"2.1.0\",\"x86_64\",\"intel\",\"VST3+AU\","
                    "\"/Library/Audio/Plug-Ins/Demo Synth\"\n"
                    "\"Say \"\"Hi\"\"\",\"AU\",\"\",\"\",\"\",\"unreadable\",\"\","
                    "\"/Library/Audio/Plug-Ins/Say \"\"Hi\"\"\"\n"
                    "\"Two\nLines, one field\",\"CLAP\",\"\",\"\",\"x86_64+arm64\",\"universal\",\"\","
                    "\"/Library/Audio/Plug-Ins/Two\nLines, one field\"\n"}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace orvane
