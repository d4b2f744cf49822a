/*
 * Checks the words, counts and chips that the results pane shows for a scan outcome. Some tests
 * call the text functions directly with a hand-made summary; others pass a made-up outcome to
 * ScanModel::takeOutcome and read the Results object, its chip lists and its counters. The row
 * texts are read through the roles of PluginListModel, which is given an outcome and the rows to
 * show. Texts that describe the outcome must stay the same while the filters change, and the chips
 * must follow the filters.
 */
#include "Support/ModelFixtures.h"
#include "Model/Results/DisplayNumber.h"
#include "Model/Results/FilterChipList.h"
#include "Model/Results/PluginListModel.h"
#include "Model/Results/ResultTexts.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

// Lets QTest keep these types in data columns and QFETCH take them out again.
Q_DECLARE_METATYPE(orvane::Plugin)
Q_DECLARE_METATYPE(orvane::ScanSummary)
Q_DECLARE_METATYPE(std::vector<orvane::PluginFormat>)

namespace {

// Derives the other counts so that the parts add up: summaryOf(412, 3, 2) has 5 Intel plugins and
// 407 universal ones. Lost and covered together must not exceed the total, or universal turns
// negative.
ScanSummary summaryOf(std::int64_t total, std::int64_t lost, std::int64_t covered) {
  ScanSummary summary;
  summary.total = total;
  summary.lost = lost;
  summary.covered = covered;
  summary.intel = lost + covered;
  summary.universal = total - lost - covered;
  return summary;
}

// The flags after the path are enabled, then existing. roots(1) returns three entries, and only
// "/r0" counts as a scanned folder.
std::vector<ScanRoot> roots(int enabledExisting) {
  // One disabled and one missing folder, which never count.
  std::vector<ScanRoot> list{{"/off", false, true}, {"/missing", true, false}};
  for (int i = 0; i < enabledExisting; ++i) list.push_back({"/r" + std::to_string(i), true, true});
  return list;
}

// Works on its own copy and replaces the siblings outright, so a test decides which other formats
// a plugin is known in.
Plugin withSiblings(Plugin plugin, std::vector<Sibling> siblings) {
  plugin.siblings = std::move(siblings);
  return plugin;
}

} // namespace

class ResultsPresentationTests : public QObject {
  Q_OBJECT

private slots:
  // Runs before the first test and fixes the default locale, so that expected texts such as
  // "50,000" do not depend on the machine's language settings.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void headlineAndSubtitle_data();
  void headlineAndSubtitle();
  void modelTextsFollowTheOutcomeNotTheFilters();
  void formatChipsAndTheirRow_data();
  void formatChipsAndTheirRow();
  void chipsAreOnForTheFilterHeld();
  void emptyListText();
  void counterTextGroupsDigits();
  void metaLine_data();
  void metaLine();
  void alternatives_data();
  void alternatives();
};

void ResultsPresentationTests::headlineAndSubtitle_data() {
  QTest::addColumn<ScanSummary>("summary");
  QTest::addColumn<int>("folders");
  QTest::addColumn<QString>("headline");
  QTest::addColumn<QString>("subtitle");

  // Starts with a space because it is appended straight after "2.4s.", and it belongs only to rows
  // with at least one lost plugin.
  const QString lostNote = QStringLiteral(
      " Intel-only with no native version installed; they run through Rosetta today and stop after macOS 27.");
  // The headline is chosen by lost first, then by covered: any lost plugin gives the count,
  // covered ones alone give "NOTHING LOST", and neither gives "NOTHING TO LOSE".
  QTest::newRow("none lost, none covered")
      << summaryOf(12, 0, 0) << 2 << "NOTHING TO LOSE" << "12 plugins in 2 folders, read in 2.4s.";
  QTest::newRow("only covered") << summaryOf(12, 0, 2) << 2 << "NOTHING LOST"
                                << "12 plugins in 2 folders, read in 2.4s. 2 more are Intel-only but installed "
                                   "natively in another format.";
  // One covered plugin takes the singular, "1 more is", where the row above has "2 more are".
  QTest::newRow("one covered") << summaryOf(12, 0, 1) << 2 << "NOTHING LOST"
                               << "12 plugins in 2 folders, read in 2.4s. 1 more is Intel-only but installed natively "
                                  "in another format.";
  QTest::newRow("lost and covered")
      << summaryOf(412, 3, 2) << 3 << "3 WILL BE LOST"
      << "412 plugins in 3 folders, read in 2.4s." + lostNote +
             " 2 more are Intel-only but installed natively in another format.";
  QTest::newRow("one folder") << summaryOf(5, 1, 0) << 1 << "1 WILL BE LOST"
                              << "5 plugins in 1 folder, read in 2.4s." + lostNote;
  // Zero takes the plural, "0 folders", while one folder in the row above takes the singular.
  QTest::newRow("zero folders") << summaryOf(0, 0, 0) << 0 << "NOTHING TO LOSE"
                                << "0 plugins in 0 folders, read in 2.4s.";
}

void ResultsPresentationTests::headlineAndSubtitle() {
  QFETCH(ScanSummary, summary);
  QFETCH(int, folders);
  QFETCH(QString, headline);
  QFETCH(QString, subtitle);
  QCOMPARE(ResultTexts::headline(summary), headline);
  // The elapsed time goes in as finished text, so its rounding plays no part here.
  QCOMPARE(ResultTexts::subtitle(summary, folders, QStringLiteral("2.4s")), subtitle);
}

void ResultsPresentationTests::modelTextsFollowTheOutcomeNotTheFilters() {
  ModelHarness harness;
  ScanModel& model = harness.model;
  QCOMPARE(model.results()->headline(), QStringLiteral("NOTHING TO LOSE"));
  // Before the first outcome there is no elapsed text either, which leaves "read in ." with
  // nothing before the full stop.
  QCOMPARE(model.results()->subtitle(), QStringLiteral("0 plugins in 0 folders, read in ."));

  // Alpha's VST2 is covered by its universal VST3, Beta has no other format and is lost, and
  // Alpha's VST3 and Gamma are fine. Delta is unreadable and falls in none of those three, so the
  // slices hold 1 + 1 + 2 = 4 while "All" says 5.
  ScanOutcome outcome = makeOutcome(
      pluginsFromShorthands({"Alpha:VST2:intel", "Alpha:VST3:universal", "Beta:AU:intel", "Gamma:VST3:native",
                             "Delta:CLAP:unreadable"}),
      {}, roots(1));
  outcome.elapsed = 2.4;
  model.takeOutcome(std::move(outcome));

  // Reads the model afresh at each call, so the same expectations can be run before and after the
  // filters change.
  const auto check = [&] {
    QCOMPARE(model.results()->headline(), QStringLiteral("1 WILL BE LOST"));
    QCOMPARE(model.results()->subtitle(),
             QStringLiteral("5 plugins in 1 folder, read in 2.4s. Intel-only with no native version installed; they "
                            "run through Rosetta today and stop after macOS 27. 1 more is Intel-only but installed "
                            "natively in another format."));
    QStringList titles;
    QStringList slices;
    for (const FilterChipList::Chip& chip : model.results()->sliceChips()->chips()) {
      titles << chip.title;
      slices << chip.value;
    }
    QCOMPARE(titles, QStringList({"Lost \u00B7 1", "Native elsewhere \u00B7 1", "Fine \u00B7 2", "All \u00B7 5"}));
    QCOMPARE(slices, QStringList({"Lost", "Native elsewhere", "Fine", "All"}));
    QCOMPARE((QStringList{model.results()->lostCountText(), model.results()->coveredCountText(), model.results()->fineCountText(),
                          model.results()->unreadableCountText()}),
             QStringList({"1", "1", "2", "1"}));
  };
  check();
  // The three filters together leave Gamma alone: Alpha's VST3 passes the format but not the
  // search, which ignores case. The single visible row proves that the filters took hold before
  // the texts are checked again.
  model.results()->setFormatRawValue("VST3");
  model.results()->setSearchText("gamma");
  model.results()->setSliceRawValue("All");
  QCOMPARE(model.results()->visibleCount(), 1);
  check();
}

void ResultsPresentationTests::formatChipsAndTheirRow_data() {
  QTest::addColumn<QStringList>("plugins");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<bool>("shows");

  // The row appears from two formats up. With a single format its chip would pick the same plugins
  // as "Any format", so the chips exist but the row stays hidden.
  QTest::newRow("no plugins") << QStringList{} << QStringList{"Any format"} << false;
  QTest::newRow("one format") << QStringList{"A:VST3:native", "B:VST3:intel"} << QStringList{"Any format", "VST3"}
                              << false;
  // The Audio Unit plugin comes first in the input and its chip last, so the order comes from the
  // formats and not from the plugins.
  QTest::newRow("two formats, in format order")
      << QStringList{"A:AU:native", "B:VST2:intel"} << QStringList{"Any format", "VST2", "Audio Unit"} << true;
}

void ResultsPresentationTests::formatChipsAndTheirRow() {
  QFETCH(QStringList, plugins);
  QFETCH(QStringList, titles);
  QFETCH(bool, shows);
  ModelHarness harness;
  harness.model.takeOutcome(makeOutcome(pluginsFromShorthands(plugins)));
  QStringList seen;
  const FilterChipList& chips = *harness.model.results()->formatChips();
  for (int row = 0; row < chips.rowCount(); ++row)
    seen << chips.data(chips.index(row), FilterChipList::TitleRole).toString();
  QCOMPARE(seen, titles);
  QCOMPARE(chips.data(chips.index(0), FilterChipList::ValueRole).toString(), QString());
  QCOMPARE(harness.model.results()->showsFormatFilter(), shows);
}

void ResultsPresentationTests::chipsAreOnForTheFilterHeld() {
  ModelHarness harness;
  Results& results = *harness.model.results();
  // The testers watch the chip models from here on and check their consistency as they change, so
  // they are attached before the first outcome. A broken model rule is reported as a test failure.
  QAbstractItemModelTester sliceTester(results.sliceChips(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester formatTester(results.formatChips(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  // Collects the value of each chip that is on rather than stopping at the first, so two chips on
  // at once would fail the comparison.
  const auto chipsOn = [](const FilterChipList& chips) {
    QStringList on;
    for (int row = 0; row < chips.rowCount(); ++row) {
      if (chips.data(chips.index(row), FilterChipList::IsOnRole).toBool())
        on << chips.data(chips.index(row), FilterChipList::ValueRole).toString();
    }
    return on;
  };
  // The state before any scan: the slice starts on "Lost" even though nothing is lost yet.
  QCOMPARE(chipsOn(*results.sliceChips()), QStringList{"Lost"});
  QCOMPARE(chipsOn(*results.formatChips()), QStringList{""});

  // B is lost, so this outcome opens on "Lost"; the two setters below then move both filters away
  // from their opening values.
  harness.model.takeOutcome(makeOutcome(pluginsFromShorthands({"A:AU:native", "B:VST2:intel"})));
  results.setSliceRawValue(QStringLiteral("Fine"));
  results.setFormatRawValue(QStringLiteral("AU"));
  QCOMPARE(chipsOn(*results.sliceChips()), QStringList{"Fine"});
  QCOMPARE(chipsOn(*results.formatChips()), QStringList{"AU"});

  // A finished scan opens on its own slice and every format.
  harness.model.takeOutcome(makeOutcome(pluginsFromShorthands({"C:CLAP:universal"})));
  // C is universal, so with nothing lost or covered the slice is "All", and the "Fine" and "AU"
  // set by hand above are gone.
  QCOMPARE(chipsOn(*results.sliceChips()), QStringList{"All"});
  QCOMPARE(chipsOn(*results.formatChips()), QStringList{""});
}

void ResultsPresentationTests::emptyListText() {
  QCOMPARE(ResultTexts::emptyListText(true), QStringLiteral("Nothing matches that filter."));
  QCOMPARE(ResultTexts::emptyListText(false), QStringLiteral("Nothing was found in the folders on the left."));
}

void ResultsPresentationTests::counterTextGroupsDigits() {
  QCOMPARE(DisplayNumber::integer(50000), QStringLiteral("50,000"));
  QCOMPARE(DisplayNumber::integer(0), QStringLiteral("0"));
}

// A row's line comes in three parts: a lead, a note on the verdict and a problem. The note and the
// problem carry their own leading separator, so the parts can be joined as they are and an empty
// part leaves no stray dot.
void ResultsPresentationTests::metaLine_data() {
  QTest::addColumn<Plugin>("plugin");
  QTest::addColumn<QString>("lead");
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("problem");

  Plugin versioned = makePlugin("Alpha", PluginFormat::vst3, Verdict::universal, "Kilohearts");
  versioned.version = "2.0";
  QTest::newRow("vendor and version") << versioned << "Kilohearts \u00B7 2.0" << "" << "";
  Plugin versionOnly = makePlugin("Alpha", PluginFormat::vst3, Verdict::native);
  versionOnly.version = "2.0";
  QTest::newRow("version only") << versionOnly << "2.0" << "" << "";
  // With no vendor and no version the lead falls back to the bundle's file name, whose ending
  // follows the format: ".component" for an Audio Unit.
  QTest::newRow("neither: the bundle name") << makePlugin("Alpha", PluginFormat::au, Verdict::native) << "Alpha.component"
                                            << "" << "";
  // An Intel plugin without siblings has no native copy to fall back on, so the note calls it
  // lost.
  QTest::newRow("lost") << makePlugin("Beta", PluginFormat::vst2, Verdict::intel, "Acme") << "Acme"
                        << " \u00B7 no native version installed \u2014 lost after macOS 27" << "";
  // The siblings are given with the Audio Unit first, but the note names VST3 first. A legacy
  // verdict is treated like an Intel one here.
  QTest::newRow("covered by VST3 and Audio Unit")
      << withSiblings(makePlugin("Beta", PluginFormat::vst2, Verdict::legacy, "Acme"),
                      {{PluginFormat::au, Verdict::native}, {PluginFormat::vst3, Verdict::universal}})
      << "Acme" << " \u00B7 installed natively as VST3 and Audio Unit \u2014 nothing lost" << "";
  // The note depends on the plugin's own verdict: a universal one loses nothing, so its siblings
  // are left out.
  QTest::newRow("native copies of a fine plugin are not mentioned")
      << withSiblings(makePlugin("Beta", PluginFormat::vst3, Verdict::universal, "Acme"),
                      {{PluginFormat::au, Verdict::native}})
      << "Acme" << "" << "";
  QTest::newRow("problem") << makePlugin("Gamma", PluginFormat::clap, Verdict::unreadable) << "Gamma.clap" << ""
                           << " \u00B7 no Mach-O header";
}

void ResultsPresentationTests::metaLine() {
  QFETCH(Plugin, plugin);
  QFETCH(QString, lead);
  QFETCH(QString, note);
  QFETCH(QString, problem);
  // Siblings are given by hand here; makeOutcome would link only the plugins it holds.
  auto outcome = std::make_shared<ScanOutcome>();
  outcome->plugins = {plugin};
  PluginListModel list;
  // The rows are positions in the outcome's plugins, so {0} shows the single plugin put there.
  list.setRows(outcome, {0});
  const QModelIndex row = list.index(0);
  QCOMPARE(list.data(row, PluginListModel::MetaLeadRole).toString(), lead);
  QCOMPARE(list.data(row, PluginListModel::MetaVerdictNoteRole).toString(), note);
  QCOMPARE(list.data(row, PluginListModel::MetaProblemRole).toString(), problem);
  // The full line must equal its parts joined, which keeps a reader of the whole line and a reader
  // of the parts in step.
  QCOMPARE(list.data(row, PluginListModel::MetaLineRole).toString(), lead + note + problem);
}

void ResultsPresentationTests::alternatives_data() {
  QTest::addColumn<std::vector<PluginFormat>>("formats");
  QTest::addColumn<QString>("text");
  QTest::newRow("one") << std::vector<PluginFormat>{PluginFormat::au} << "Audio Unit";
  QTest::newRow("two") << std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3} << "VST2 and VST3";
  // Only the last two names are joined by "and", with no comma before it.
  QTest::newRow("three") << std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3, PluginFormat::au}
                         << "VST2, VST3 and Audio Unit";
}

void ResultsPresentationTests::alternatives() {
  QFETCH(std::vector<PluginFormat>, formats);
  QFETCH(QString, text);
  QCOMPARE(PluginListModel::alternativesText(formats), text);
  // The same list as a covered plugin's row shows it.
  std::vector<Sibling> siblings;
  // The siblings are native and the plugin itself is an Intel AAX, a format none of the rows uses,
  // so the row's text must come from the siblings alone.
  for (PluginFormat format : formats) siblings.push_back({format, Verdict::native});
  auto outcome = std::make_shared<ScanOutcome>();
  outcome->plugins = {withSiblings(makePlugin("Beta", PluginFormat::aax, Verdict::intel), siblings)};
  PluginListModel list;
  list.setRows(outcome, {0});
  QCOMPARE(list.data(list.index(0), PluginListModel::NativeAlternativesRole).toString(), text);
}

QTEST_MAIN(ResultsPresentationTests)

#include "ResultsPresentationTests.moc"
