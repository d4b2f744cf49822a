/*
 * Drives a ScanModel through its results, copy and export paths with fake desktop services and
 * hand-made scan outcomes, so no real scan runs. Each test builds its own harness, hands an
 * outcome to the results object where it needs one, sets filters, and then reads the visible
 * plugins, the signals, the banner or what the fakes recorded. The filters decide what is shown,
 * while copying and exporting work from the whole outcome. Answers for the file and folder panels
 * have to be queued before the call that opens the panel. The export tests that look at a saved
 * file swap in a file manager that writes to a temporary folder.
 */
#include "Support/ModelFixtures.h"
#include "UnprivilegedRerun.h"
#include "FileSystem/HomeDirectory.h"
#include "Model/Results/FilterChipList.h"
#include "Model/Results/PluginListModel.h"
#include "Platform/Linux/FreedesktopFileManager.h"
#include "Report/Report.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace orvane;
using namespace orvane::testing;

namespace {

// The fake services, except that files are really written, as the app writes them.
class FileWritingFileManager final : public FileManager {
public:
  // Public so that a test can read what was revealed. Writes bypass it, so its record of written
  // files stays empty under this class.
  FakeFileManager fake;

  bool exists(const QString& path) override { return fake.exists(path); }
  // A returned string is the reason the write failed, and the export puts it in the warning banner
  // word for word.
  std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) override {
    return FreedesktopFileManager().writeAtomically(path, bytes);
  }
  // Goes to the fake so that no file manager window opens during a test run.
  void reveal(const QString& path) override { fake.reveal(path); }
};

// Members are initialised in the order they are declared, and each later one is built from earlier
// ones: the fakes and files feed the services, which feed the folder access and the model.
// Reordering them would hand unconstructed objects to the constructors.
struct ExportHarness {
  FakeDesktopServices fakes;
  FileWritingFileManager files;
  DesktopServices services{fakes.settings, fakes.permissions, fakes.panels, fakes.clipboard, files};
  FolderAccess folderAccess{services};
  ScanModel model{services, folderAccess};
};

// Lost, covered (with its native copy), fine and unreadable plugins of several formats.
const QStringList outcomeShorthands{
    "Alpha:VST2:intel:Kilohearts",  "Beta:VST2:intel:Arturia", "Beta:VST3:universal:Arturia",
    "Gamma:AU:native",              "Old:VST2:legacy:Waves",   "Broken:CLAP:unreadable:Zed",
    "ÄRGER Verb:VST3:universal:Über Audio",
};

// Gives the same seven plugins in shorthand order at each call, so a test may call it again to
// build its expected value. The Beta pair is what makes a covered plugin: the VST2 copy is Intel,
// and the VST3 copy with the same name runs natively. Alpha and Old have no such partner and count
// as lost.
ScanOutcome resultsOutcome() {
  std::vector<Plugin> plugins = pluginsFromShorthands(outcomeShorthands);
  // Index 3 is Gamma, the fourth shorthand. Putting an entry before it in the list would rename a
  // different plugin and break the bundle name search row.
  plugins[3].bundleName = "GammaBundle.component"; // a vendorless plugin with its own bundle name
  return makeOutcome(std::move(plugins), {}, {{"/scanned", true, true}});
}

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot it is named after. The class has no data members, so no test depends on what another left
// behind.
class ScanModelResultsTests : public QObject {
  Q_OBJECT

private slots:
  void visiblePlugins_data();
  void visiblePlugins();
  void visiblePluginsWithoutOutcome();
  void filtersNotifyAndFeedTheList();
  void rawValueSettersIgnoreUnknownValues();
  void blanksAroundTheSearchTextChangeNothingShown();
  void formatsPresent();

  void copyList();
  void copyListNamesTheFoldersListedNow();
  void copyAndExportNeedPlugins_data();
  void copyAndExportNeedPlugins();

  void exportSuggestsTodaysUtcDate_data();
  void exportSuggestsTodaysUtcDate();
  void exportWritesTheCsvOfEveryPlugin();
  void exportCancelledDoesNothing();
  void exportToAnUnwritablePlaceSaysWhy_data();
  void exportToAnUnwritablePlaceSaysWhy();

  void copyPathAndReveal();
};

// An empty format means any format, and an empty search matches everything. Expected names follow
// the order of the outcome, not the alphabet, which is why Broken comes after Old.
void ScanModelResultsTests::visiblePlugins_data() {
  QTest::addColumn<QString>("slice");
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("search");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("lost") << "Lost" << "" << "" << QStringList{"Alpha", "Old"};
  QTest::newRow("covered") << "Native elsewhere" << "" << "" << QStringList{"Beta"};
  QTest::newRow("fine holds universal, native and unreadable")
      << "Fine" << "" << "" << QStringList{"Beta", "Gamma", "Broken", "ÄRGER Verb"};
  QTest::newRow("all") << "All" << "" << ""
                       << QStringList{"Alpha", "Beta", "Beta", "Gamma", "Old", "Broken", "ÄRGER Verb"};
  QTest::newRow("a format") << "All" << "VST2" << "" << QStringList{"Alpha", "Beta", "Old"};
  // Both filters must hold: of the two VST3 plugins and the four fine ones, Beta's universal copy
  // and ÄRGER Verb are in both groups. Gamma and Broken are fine but have other formats.
  QTest::newRow("a format and a slice") << "Fine" << "VST3" << "" << QStringList{"Beta", "ÄRGER Verb"};
  QTest::newRow("a format no plugin has") << "All" << "AAX" << "" << QStringList{};
  // The ideographic space counts as a blank too. Once trimmed, nothing is left to search for, so
  // the slice alone decides.
  QTest::newRow("blanks only") << "Lost" << "" << " \t \u3000" << QStringList{"Alpha", "Old"};
  QTest::newRow("by name") << "All" << "" << "alp" << QStringList{"Alpha"};
  QTest::newRow("inside a word") << "All" << "" << "lph" << QStringList{"Alpha"};
  QTest::newRow("upper case in the query") << "All" << "" << "ALPHA" << QStringList{"Alpha"};
  QTest::newRow("upper case in the plugin") << "All" << "" << "ärger" << QStringList{"ÄRGER Verb"};
  QTest::newRow("non-ASCII capitals in the query") << "All" << "" << "ÜBER" << QStringList{"ÄRGER Verb"};
  QTest::newRow("by vendor") << "All" << "" << "arturia" << QStringList{"Beta", "Beta"};
  // The query is matched against one joined text, not field by field: "alpha kilohearts" contains
  // "pha kilo" because a single space separates the name from the vendor.
  QTest::newRow("across the name and the vendor") << "All" << "" << "pha kilo" << QStringList{"Alpha"};
  // Shows the order of the joined text: name, vendor, bundle name. With the vendor ahead of the
  // bundle name, "waves old.vst" is one unbroken run.
  QTest::newRow("across the vendor and the bundle name") << "All" << "" << "waves old.vst"
                                                         << QStringList{"Old"};
  QTest::newRow("a vendorless plugin by its name") << "All" << "" << "gamma" << QStringList{"Gamma"};
  QTest::newRow("a vendorless plugin by its bundle name") << "All" << "" << "gammabundle.comp"
                                                          << QStringList{"Gamma"};
  QTest::newRow("trimmed of spaces and tabs") << "All" << "" << "\t  alpha \u2003" << QStringList{"Alpha"};
  // The line break stays in the query, and no plugin's text contains one, so nothing matches.
  QTest::newRow("line breaks are not trimmed") << "All" << "" << "\nalpha" << QStringList{};
  // Inner blanks are not collapsed. Two spaces cannot match the single one between "alpha" and
  // "kilohearts".
  QTest::newRow("blanks inside stay") << "All" << "" << "alpha  kilo" << QStringList{};
  QTest::newRow("search within a slice") << "Fine" << "" << "beta" << QStringList{"Beta"};
  QTest::newRow("no match") << "All" << "" << "zzz" << QStringList{};
}

void ScanModelResultsTests::visiblePlugins() {
  QFETCH(QString, slice);
  QFETCH(QString, format);
  QFETCH(QString, search);
  QFETCH(QStringList, expected);

  ModelHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  h.model.results()->setSliceRawValue(slice);
  h.model.results()->setFormatRawValue(format);
  h.model.results()->setSearchText(search);

  QCOMPARE(names(h.model.results()->visiblePlugins()), expected);
  QCOMPARE(h.model.results()->visibleCount(), expected.size());
  QStringList shown;
  // The list model is what a view reads, so its rows have to agree with the plugin vector and the
  // count, in the same order.
  PluginListModel* list = h.model.results()->visiblePluginModel();
  for (int row = 0; row < list->rowCount(); ++row) {
    shown << list->data(list->index(row), PluginListModel::NameRole).toString();
  }
  QCOMPARE(shown, expected);
}

void ScanModelResultsTests::visiblePluginsWithoutOutcome() {
  ModelHarness h;
  // The widest slice is chosen so that the empty list comes from the missing outcome and not from
  // a filter.
  h.model.results()->setSliceRawValue(QStringLiteral("All"));
  QVERIFY(h.model.results()->visiblePlugins().empty());
  QCOMPARE(h.model.results()->visiblePluginModel()->rowCount(), 0);
  QVERIFY(h.model.results()->formatsPresent().empty());
  QCOMPARE(h.model.results()->totalCount(), 0);
  QCOMPARE(h.model.results()->elapsedText(), QString());
}

void ScanModelResultsTests::filtersNotifyAndFeedTheList() {
  ModelHarness h;
  // Attached before the first outcome, so it watches each later row change and reports a broken
  // model signal as a test failure.
  QAbstractItemModelTester tester(h.model.results()->visiblePluginModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy slice(h.model.results(), &Results::sliceChanged);
  QSignalSpy format(h.model.results(), &Results::formatChanged);
  QSignalSpy search(h.model.results(), &Results::searchTextChanged);
  QSignalSpy visible(h.model.results(), &Results::visiblePluginsChanged);
  QSignalSpy count(h.model.results()->visiblePluginModel(), &PluginListModel::countChanged);

  h.model.results()->setOutcome(resultsOutcome());
  QCOMPARE(visible.count(), 1);
  QCOMPARE(count.count(), 1);
  // No slice has been set yet, so this is the default one, Lost: Alpha and Old.
  QCOMPARE(h.model.results()->visibleCount(), 2);

  h.model.results()->setProperty("slice", QStringLiteral("All"));
  h.model.results()->setProperty("format", QStringLiteral("VST2"));
  h.model.results()->setProperty("searchText", QStringLiteral("a"));
  QCOMPARE(slice.count(), 1);
  QCOMPARE(format.count(), 1);
  QCOMPARE(search.count(), 1);
  // One signal for the outcome and one for each of the three filters. The search "a" still counts
  // although it removes no row: Alpha and Beta have the letter in their names, and Old has it
  // through its vendor, Waves.
  QCOMPARE(visible.count(), 4);
  QCOMPARE(h.model.results()->visibleCount(), 3);

  // Setting a value already held changes nothing.
  h.model.results()->setProperty("slice", QStringLiteral("All"));
  h.model.results()->setProperty("format", QStringLiteral("VST2"));
  h.model.results()->setProperty("searchText", QStringLiteral("a"));
  QCOMPARE(slice.count(), 1);
  QCOMPARE(format.count(), 1);
  QCOMPARE(search.count(), 1);
  QCOMPARE(visible.count(), 4);

  // For the format, an empty string is a valid value that clears the filter, unlike an unknown
  // one, which is ignored.
  h.model.results()->setProperty("format", QString());
  QVERIFY(!h.model.results()->format());
  QCOMPARE(format.count(), 2);

  // A new outcome replaces the rows under the tester.
  h.model.results()->setOutcome(makeOutcome(pluginsFromShorthands({"Solo:AU:intel"})));
  // Filters outlive the outcome they were set under. The search is still "a", which Solo does not
  // contain, so it stays hidden until the search is cleared.
  QCOMPARE(names(h.model.results()->visiblePlugins()), QStringList{});
  h.model.results()->setSearchText(QString());
  QCOMPARE(names(h.model.results()->visiblePlugins()), QStringList{"Solo"});
}

void ScanModelResultsTests::rawValueSettersIgnoreUnknownValues() {
  ModelHarness h;
  // Starts from a slice other than the default, so that ignoring a bad value can be told apart
  // from falling back to the default. Raw values are case-sensitive, and an empty string names no
  // slice.
  h.model.results()->setSliceRawValue(QStringLiteral("Fine"));
  h.model.results()->setSliceRawValue(QStringLiteral("fine"));
  h.model.results()->setSliceRawValue(QString());
  QCOMPARE(h.model.results()->slice(), Slice::fine);
  h.model.results()->setFormatRawValue(QStringLiteral("AU"));
  // This is the title shown to the user. The raw value is "AU", so the setter does not know the
  // title and keeps the format it has.
  h.model.results()->setFormatRawValue(QStringLiteral("Audio Unit"));
  QVERIFY(h.model.results()->format() == PluginFormat::au);
  QCOMPARE(h.model.results()->formatRawValue(), QStringLiteral("AU"));
}

void ScanModelResultsTests::blanksAroundTheSearchTextChangeNothingShown() {
  ModelHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  h.model.results()->setSearchText(QStringLiteral("alpha"));
  QSignalSpy visible(h.model.results(), &Results::visiblePluginsChanged);
  QSignalSpy search(h.model.results(), &Results::searchTextChanged);
  // The text is kept as typed, trailing space included, so its own signal fires. The trimmed query
  // is still "alpha", so the visible plugins are not announced again.
  h.model.results()->setSearchText(QStringLiteral("alpha "));
  QCOMPARE(search.count(), 1);
  QCOMPARE(visible.count(), 0);
  QCOMPARE(h.model.results()->searchText(), QStringLiteral("alpha "));
}

void ScanModelResultsTests::formatsPresent() {
  ModelHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  QCOMPARE(h.model.results()->formatsPresent(), (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3,
                                                                 PluginFormat::au, PluginFormat::clap}));
  // QML offers them as chips after "Any format".
  const FilterChipList& forQml = *h.model.results()->formatChips();
  QCOMPARE(forQml.rowCount(), 1 + 4);
  // Row 0 is "Any format", so the third format present, AU, sits at row 3.
  QCOMPARE(forQml.data(forQml.index(1 + 2), FilterChipList::ValueRole).toString(), QStringLiteral("AU"));
  QCOMPARE(forQml.data(forQml.index(1 + 2), FilterChipList::TitleRole).toString(), QStringLiteral("Audio Unit"));

  h.model.results()->setOutcome(makeOutcome(pluginsFromShorthands({"A:AAX:intel", "B:VST2:intel", "C:AAX:native"})));
  // AAX comes first and twice in the outcome but is listed once and after VST2: the formats have a
  // fixed order of their own and hold no duplicates.
  QCOMPARE(h.model.results()->formatsPresent(), (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::aax}));
}

namespace {

// Has to name the same day as fixedHeader(), or the expected report and the copied one would
// differ in their date.
QDateTime fixedNow() { return QDateTime(QDate(2026, 9, 1), QTime(12, 0), QTimeZone::utc()); }

// The head the copied report gets at fixedNow().
Report::Header fixedHeader() {
  using namespace std::chrono;
  return Report::Header{.date = year{2026} / September / 1, .home = FileSystem::homeDirectory()};
}

} // namespace

void ScanModelResultsTests::copyList() {
  ModelHarness h;
  // The stored folders and the paths that exist must be in place before loadConfig() reads them,
  // since the report is built from the folders the model then holds.
  storeRoots(h.services, {{"/scanned", true, true}});
  h.services.files.existingPaths = {"/scanned"};
  h.model.folders()->loadConfig();
  const ScanOutcome outcome = resultsOutcome();
  h.model.results()->setOutcome(outcome);
  // Filters do not narrow what is copied.
  h.model.results()->setSliceRawValue(QStringLiteral("Fine"));
  // Fine and CLAP together leave just Broken, and the search below removes that too. The copy
  // therefore has to hold all seven plugins while the list shows none.
  h.model.results()->setFormatRawValue(QStringLiteral("CLAP"));
  h.model.results()->setSearchText(QStringLiteral("zzz"));
  h.model.setNow(fixedNow);

  h.model.copyList();

  QCOMPARE(h.services.clipboard.texts.size(), 1);
  // The expected text comes from the report code itself, so this checks which plugins, folders and
  // header the model passes on, not how the report is laid out.
  QCOMPARE(h.services.clipboard.texts.front(), QString::fromStdString(Report::text(outcome.plugins, h.model.folders()->roots(), fixedHeader())));
  QCOMPARE(h.model.banner()->kind(), std::optional(Banner::Kind::success));
  QCOMPARE(h.model.banner()->title(), QStringLiteral("Copied"));
  QCOMPARE(h.model.banner()->message(), QStringLiteral("The full list is on the clipboard as plain text."));
  QVERIFY(!h.model.banner()->hasAction());
  QCOMPARE(h.model.banner()->actionTitle(), QString());
}

void ScanModelResultsTests::copyListNamesTheFoldersListedNow() {
  ModelHarness h;
  storeRoots(h.services, {{"/scanned", true, true}});
  h.services.files.existingPaths = {"/scanned", "/added"};
  h.model.folders()->loadConfig();
  h.model.results()->setOutcome(resultsOutcome());
  // The answer the fake folder panel gives when addRoot() asks for a folder.
  h.services.panels.folderAnswers.push_back(QStringLiteral("/added"));
  h.model.folders()->addRoot();
  h.model.setNow(fixedNow);

  h.model.copyList();

  // The outcome was made with "/scanned" alone, yet the report must list the added folder as well,
  // after the older one and with both flags set.
  const std::vector<ScanRoot> now{{"/scanned", true, true}, {"/added", true, true}};
  QCOMPARE(h.services.clipboard.texts.front(), QString::fromStdString(Report::text(resultsOutcome().plugins, now, fixedHeader())));
  QVERIFY(h.services.clipboard.texts.front().contains(QStringLiteral("/added")));
}

void ScanModelResultsTests::copyAndExportNeedPlugins_data() {
  QTest::addColumn<bool>("hasOutcome");
  QTest::newRow("no outcome") << false;
  QTest::newRow("an outcome without plugins") << true;
}

void ScanModelResultsTests::copyAndExportNeedPlugins() {
  QFETCH(bool, hasOutcome);
  ModelHarness h;
  if (hasOutcome) h.model.results()->setOutcome(makeOutcome({}));
  // Queued so that an export which wrongly went ahead would have a name to save under and would
  // leave traces in the checks below.
  h.services.panels.saveAnswers.push_back(QStringLiteral("never.csv"));

  h.model.copyList();
  h.model.exportCSV();

  QVERIFY(h.services.clipboard.texts.isEmpty());
  QVERIFY(h.services.panels.suggestedNames.isEmpty());
  QVERIFY(h.services.files.writtenFiles.isEmpty());
  QVERIFY(!h.model.banner()->isShown());
}

void ScanModelResultsTests::exportSuggestsTodaysUtcDate_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QString>("expected");
  QTest::newRow("a day in UTC") << QDateTime(QDate(2026, 9, 1), QTime(12, 0), QTimeZone::utc())
                                << "orvane-2026-09-01.csv";
  // 01:30 at three hours ahead of UTC is 22:30 UTC on the day before, so the name carries 31
  // August although the local date is 1 September.
  QTest::newRow("the UTC date, not the local one")
      << QDateTime(QDate(2026, 9, 1), QTime(1, 30), QTimeZone(3 * 3600))
      << "orvane-2026-08-31.csv";
  QTest::newRow("just before midnight UTC") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), QTimeZone::utc())
                                            << "orvane-2026-12-31.csv";
}

void ScanModelResultsTests::exportSuggestsTodaysUtcDate() {
  QFETCH(QDateTime, now);
  QFETCH(QString, expected);
  ModelHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  h.model.setNow([now] { return now; });
  // With no save answer queued the panel counts as cancelled, but the name it was offered has been
  // recorded by then.
  h.model.exportCSV();
  QCOMPARE(h.services.panels.suggestedNames, QStringList{expected});
}

void ScanModelResultsTests::exportWritesTheCsvOfEveryPlugin() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  ExportHarness h;
  ScanOutcome outcome = resultsOutcome();
  // The value starts with an equals sign and holds quotes and a comma, so one cell exercises the
  // formula guard and the CSV quoting together: an apostrophe goes in front, inner quotes are
  // doubled, and the whole cell is quoted.
  outcome.plugins.front().vendor = "=HYPERLINK(\"http://x.test\", \"x\")";
  h.model.results()->setOutcome(outcome);
  // This slice and the search below leave Alpha alone on show, while the file must still hold
  // every plugin.
  h.model.results()->setSliceRawValue(QStringLiteral("Lost"));
  h.model.results()->setSearchText(QStringLiteral("alpha"));
  const QString target = folder.filePath(QStringLiteral("plugins list.csv"));
  h.fakes.panels.saveAnswers.push_back(target);

  h.model.exportCSV();

  QFile written(target);
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray contents = written.readAll();
  QCOMPARE(contents, QByteArray::fromStdString(Report::csv(outcome.plugins)));
  // A spreadsheet shows the formula as text.
  QVERIFY(contents.contains("\"'=HYPERLINK(\"\"http://x.test\"\", \"\"x\"\")\""));
  QCOMPARE(h.model.banner()->kind(), std::optional(Banner::Kind::success));
  QCOMPARE(h.model.banner()->title(), QStringLiteral("Exported"));
  // The message gives the file name without its folder; the full path is used by the Reveal
  // action.
  QCOMPARE(h.model.banner()->message(), QStringLiteral("Saved plugins list.csv."));
  QCOMPARE(h.model.banner()->actionTitle(), QStringLiteral("Reveal"));
  QVERIFY(h.model.banner()->hasAction());

  // Reveal shows the file and leaves the banner on show.
  const QString id = h.model.banner()->id();
  h.model.banner()->runAction();
  QCOMPARE(h.files.fake.revealedFiles, QStringList{target});
  QCOMPARE(h.model.banner()->id(), id);
}

void ScanModelResultsTests::exportCancelledDoesNothing() {
  ExportHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  h.model.exportCSV();
  // Shows that the panel was reached, so the missing banner is due to the cancel and not to an
  // export that never began.
  QCOMPARE(h.fakes.panels.suggestedNames.size(), 1);
  QVERIFY(!h.model.banner()->isShown());
}

void ScanModelResultsTests::exportToAnUnwritablePlaceSaysWhy_data() {
  QTest::addColumn<QString>("relativeTarget");
  QTest::addColumn<bool>("needsPermissions"); // only an unprivileged user is stopped by it
  QTest::newRow("inside a folder that does not exist") << "missing/list.csv" << false;
  // A regular file cannot have children, so this target fails for root as well, as does the
  // missing folder above.
  QTest::newRow("inside a regular file") << "plain-file/list.csv" << false;
  QTest::newRow("inside a folder without write permission") << "read-only/list.csv" << true;
}

void ScanModelResultsTests::exportToAnUnwritablePlaceSaysWhy() {
  QFETCH(QString, relativeTarget);
  QFETCH(bool, needsPermissions);
  if (needsPermissions) ORVANE_RUN_UNPRIVILEGED();
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QFile plain(folder.filePath(QStringLiteral("plain-file")));
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.close();
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("read-only")));
  // Owner and others may list and enter the folder but not create anything in it. It stays empty,
  // so the temporary folder can still be removed at the end.
  QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("read-only")),
                                QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther));
  const QString target = folder.filePath(relativeTarget);
  // What the platform says about this target.
  const std::optional<QString> expected = FreedesktopFileManager().writeAtomically(target, QByteArray("x"));
  // The direct write has to fail for the row to mean anything, and the comparison below
  // dereferences this value.
  QVERIFY(expected.has_value());
  QVERIFY(!expected->isEmpty());

  ExportHarness h;
  h.model.results()->setOutcome(resultsOutcome());
  h.fakes.panels.saveAnswers.push_back(target);
  h.model.exportCSV();

  QCOMPARE(h.model.banner()->kind(), std::optional(Banner::Kind::warning));
  QCOMPARE(h.model.banner()->title(), QStringLiteral("Could not save the CSV"));
  QCOMPARE(h.model.banner()->message(), *expected);
  QVERIFY(!h.model.banner()->hasAction());
  // A failed save must leave nothing behind at the target, neither from the direct attempt nor
  // from the export.
  QVERIFY(!QFile::exists(target));
}

void ScanModelResultsTests::copyPathAndReveal() {
  ModelHarness h;
  // No outcome is set and the path exists nowhere: both calls pass the given string on unchanged,
  // and each reaches just its own service once.
  h.model.copyPath(QStringLiteral("/Plugins/Alpha.vst"));
  h.model.revealPath(QStringLiteral("/Plugins/Alpha.vst"));
  QCOMPARE(h.services.clipboard.texts, QStringList{"/Plugins/Alpha.vst"});
  QCOMPARE(h.services.files.revealedFiles, QStringList{"/Plugins/Alpha.vst"});
}

// Supplies main() with the application object the tests run under. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ScanModelResultsTests)
#include "ScanModelResultsTests.moc"
