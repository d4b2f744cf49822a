#include "Support/ModelFixtures.h"
#include "Platform/QtDesktopServices.h"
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
class FileWritingServices final : public DesktopServices {
public:
  FakeDesktopServices fake;

  std::optional<QByteArray> data(const QString& key) override { return fake.data(key); }
  void setData(const QString& key, const QByteArray& bytes) override { fake.setData(key, bytes); }
  std::optional<BookmarkMap> bookmarkMap(const QString& key) override { return fake.bookmarkMap(key); }
  void setBookmarkMap(const QString& key, const BookmarkMap& map) override { fake.setBookmarkMap(key, map); }
  std::optional<QByteArray> createBookmark(const QString& path) override { return fake.createBookmark(path); }
  std::optional<ResolvedBookmark> resolveBookmark(const QByteArray& bytes) override {
    return fake.resolveBookmark(bytes);
  }
  bool startAccessing(const QString& path) override { return fake.startAccessing(path); }
  void stopAccessing(const QString& path) override { fake.stopAccessing(path); }
  std::optional<QString> chooseFolder(const FolderPanelRequest& request) override {
    return fake.chooseFolder(request);
  }
  std::optional<QString> chooseCsvSaveLocation(const QString& name) override {
    return fake.chooseCsvSaveLocation(name);
  }
  std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) override {
    return QtDesktopServices().writeFileAtomically(path, bytes);
  }
  void setClipboardText(const QString& text) override { fake.setClipboardText(text); }
  void revealInFileManager(const QString& path) override { fake.revealInFileManager(path); }
  bool fileExists(const QString& path) override { return fake.fileExists(path); }
};

struct ExportHarness {
  FileWritingServices services;
  FolderAccess folderAccess{services};
  ScanModel model{services, folderAccess};
};

// Lost, covered (with its native copy), fine and unreadable plugins of several formats.
const QStringList outcomeShorthands{
    "Alpha:VST2:intel:Kilohearts",  "Beta:VST2:intel:Arturia", "Beta:VST3:universal:Arturia",
    "Gamma:AU:native",              "Old:VST2:legacy:Waves",   "Broken:CLAP:unreadable:Zed",
    "ÄRGER Verb:VST3:universal:Über Audio",
};

ScanOutcome resultsOutcome() {
  std::vector<Plugin> plugins = pluginsFromShorthands(outcomeShorthands);
  plugins[3].bundleName = "GammaBundle.component"; // a vendorless plugin with its own bundle name
  return makeOutcome(std::move(plugins), {}, {{"/scanned", true, true}});
}

} // namespace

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
  QTest::newRow("a format and a slice") << "Fine" << "VST3" << "" << QStringList{"Beta", "ÄRGER Verb"};
  QTest::newRow("a format no plugin has") << "All" << "AAX" << "" << QStringList{};
  QTest::newRow("blanks only") << "Lost" << "" << " \t \u3000" << QStringList{"Alpha", "Old"};
  QTest::newRow("by name") << "All" << "" << "alp" << QStringList{"Alpha"};
  QTest::newRow("inside a word") << "All" << "" << "lph" << QStringList{"Alpha"};
  QTest::newRow("upper case in the query") << "All" << "" << "ALPHA" << QStringList{"Alpha"};
  QTest::newRow("upper case in the plugin") << "All" << "" << "ärger" << QStringList{"ÄRGER Verb"};
  QTest::newRow("non-ASCII capitals in the query") << "All" << "" << "ÜBER" << QStringList{"ÄRGER Verb"};
  QTest::newRow("by vendor") << "All" << "" << "arturia" << QStringList{"Beta", "Beta"};
  QTest::newRow("across the name and the vendor") << "All" << "" << "pha kilo" << QStringList{"Alpha"};
  QTest::newRow("across the vendor and the bundle name") << "All" << "" << "waves old.vst"
                                                         << QStringList{"Old"};
  QTest::newRow("a vendorless plugin by its name") << "All" << "" << "gamma" << QStringList{"Gamma"};
  QTest::newRow("a vendorless plugin by its bundle name") << "All" << "" << "gammabundle.comp"
                                                          << QStringList{"Gamma"};
  QTest::newRow("trimmed of spaces and tabs") << "All" << "" << "\t  alpha \u2003" << QStringList{"Alpha"};
  QTest::newRow("line breaks are not trimmed") << "All" << "" << "\nalpha" << QStringList{};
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
  h.model.setOutcome(resultsOutcome());
  h.model.setSliceRawValue(slice);
  h.model.setFormatRawValue(format);
  h.model.setSearchText(search);

  QCOMPARE(names(h.model.visiblePlugins()), expected);
  QCOMPARE(h.model.visibleCount(), expected.size());
  QStringList shown;
  PluginListModel* list = h.model.visiblePluginModel();
  for (int row = 0; row < list->rowCount(); ++row) {
    shown << list->data(list->index(row), PluginListModel::NameRole).toString();
  }
  QCOMPARE(shown, expected);
}

void ScanModelResultsTests::visiblePluginsWithoutOutcome() {
  ModelHarness h;
  h.model.setSliceRawValue(QStringLiteral("All"));
  QVERIFY(h.model.visiblePlugins().empty());
  QCOMPARE(h.model.visiblePluginModel()->rowCount(), 0);
  QVERIFY(h.model.formatsPresent().empty());
  QCOMPARE(h.model.totalCount(), 0);
  QCOMPARE(h.model.elapsedText(), QString());
}

void ScanModelResultsTests::filtersNotifyAndFeedTheList() {
  ModelHarness h;
  QAbstractItemModelTester tester(h.model.visiblePluginModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy slice(&h.model, &ScanModel::sliceChanged);
  QSignalSpy format(&h.model, &ScanModel::formatChanged);
  QSignalSpy search(&h.model, &ScanModel::searchTextChanged);
  QSignalSpy visible(&h.model, &ScanModel::visiblePluginsChanged);
  QSignalSpy count(h.model.visiblePluginModel(), &PluginListModel::countChanged);

  h.model.setOutcome(resultsOutcome());
  QCOMPARE(visible.count(), 1);
  QCOMPARE(count.count(), 1);
  QCOMPARE(h.model.visibleCount(), 2);

  h.model.setProperty("slice", QStringLiteral("All"));
  h.model.setProperty("format", QStringLiteral("VST2"));
  h.model.setProperty("searchText", QStringLiteral("a"));
  QCOMPARE(slice.count(), 1);
  QCOMPARE(format.count(), 1);
  QCOMPARE(search.count(), 1);
  QCOMPARE(visible.count(), 4);
  QCOMPARE(h.model.visibleCount(), 3);

  // Setting a value already held changes nothing.
  h.model.setProperty("slice", QStringLiteral("All"));
  h.model.setProperty("format", QStringLiteral("VST2"));
  h.model.setProperty("searchText", QStringLiteral("a"));
  QCOMPARE(slice.count(), 1);
  QCOMPARE(format.count(), 1);
  QCOMPARE(search.count(), 1);
  QCOMPARE(visible.count(), 4);

  h.model.setProperty("format", QString());
  QVERIFY(!h.model.format());
  QCOMPARE(format.count(), 2);

  // A new outcome replaces the rows under the tester.
  h.model.setOutcome(makeOutcome(pluginsFromShorthands({"Solo:AU:intel"})));
  QCOMPARE(names(h.model.visiblePlugins()), QStringList{});
  h.model.setSearchText(QString());
  QCOMPARE(names(h.model.visiblePlugins()), QStringList{"Solo"});
}

void ScanModelResultsTests::rawValueSettersIgnoreUnknownValues() {
  ModelHarness h;
  h.model.setSliceRawValue(QStringLiteral("Fine"));
  h.model.setSliceRawValue(QStringLiteral("fine"));
  h.model.setSliceRawValue(QString());
  QCOMPARE(h.model.slice(), Slice::fine);
  h.model.setFormatRawValue(QStringLiteral("AU"));
  h.model.setFormatRawValue(QStringLiteral("Audio Unit"));
  QVERIFY(h.model.format() == PluginFormat::au);
  QCOMPARE(h.model.formatRawValue(), QStringLiteral("AU"));
}

void ScanModelResultsTests::blanksAroundTheSearchTextChangeNothingShown() {
  ModelHarness h;
  h.model.setOutcome(resultsOutcome());
  h.model.setSearchText(QStringLiteral("alpha"));
  QSignalSpy visible(&h.model, &ScanModel::visiblePluginsChanged);
  QSignalSpy search(&h.model, &ScanModel::searchTextChanged);
  h.model.setSearchText(QStringLiteral("alpha "));
  QCOMPARE(search.count(), 1);
  QCOMPARE(visible.count(), 0);
  QCOMPARE(h.model.searchText(), QStringLiteral("alpha "));
}

void ScanModelResultsTests::formatsPresent() {
  ModelHarness h;
  h.model.setOutcome(resultsOutcome());
  QCOMPARE(h.model.formatsPresent(), (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3,
                                                                 PluginFormat::au, PluginFormat::clap}));
  const QVariantList forQml = h.model.property("formatsPresent").toList();
  QCOMPARE(forQml.size(), 4);
  QCOMPARE(forQml[2].toMap().value("rawValue").toString(), QStringLiteral("AU"));
  QCOMPARE(forQml[2].toMap().value("label").toString(), QStringLiteral("Audio Unit"));

  h.model.setOutcome(makeOutcome(pluginsFromShorthands({"A:AAX:intel", "B:VST2:intel", "C:AAX:native"})));
  QCOMPARE(h.model.formatsPresent(), (std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::aax}));
}

void ScanModelResultsTests::copyList() {
  ModelHarness h;
  storeRoots(h.services, {{"/scanned", true, true}});
  h.services.existingPaths = {"/scanned"};
  h.model.loadConfig();
  const ScanOutcome outcome = resultsOutcome();
  h.model.setOutcome(outcome);
  // Filters do not narrow what is copied.
  h.model.setSliceRawValue(QStringLiteral("Fine"));
  h.model.setFormatRawValue(QStringLiteral("CLAP"));
  h.model.setSearchText(QStringLiteral("zzz"));

  h.model.copyList();

  QCOMPARE(h.services.clipboardTexts.size(), 1);
  QCOMPARE(h.services.clipboardTexts.front(), QString::fromStdString(Report::text(outcome.plugins, h.model.roots())));
  QCOMPARE(h.model.bannerKind(), QStringLiteral("success"));
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("Copied"));
  QCOMPARE(h.model.bannerMessage(), QStringLiteral("The full list is on the clipboard as plain text."));
  QVERIFY(!h.model.bannerHasAction());
  QCOMPARE(h.model.bannerActionTitle(), QString());
}

void ScanModelResultsTests::copyListNamesTheFoldersListedNow() {
  ModelHarness h;
  storeRoots(h.services, {{"/scanned", true, true}});
  h.services.existingPaths = {"/scanned", "/added"};
  h.model.loadConfig();
  h.model.setOutcome(resultsOutcome());
  h.services.folderAnswers.push_back(QStringLiteral("/added"));
  h.model.addRoot();

  h.model.copyList();

  const std::vector<ScanRoot> now{{"/scanned", true, true}, {"/added", true, true}};
  QCOMPARE(h.services.clipboardTexts.front(), QString::fromStdString(Report::text(resultsOutcome().plugins, now)));
  QVERIFY(h.services.clipboardTexts.front().contains(QStringLiteral("/added")));
}

void ScanModelResultsTests::copyAndExportNeedPlugins_data() {
  QTest::addColumn<bool>("hasOutcome");
  QTest::newRow("no outcome") << false;
  QTest::newRow("an outcome without plugins") << true;
}

void ScanModelResultsTests::copyAndExportNeedPlugins() {
  QFETCH(bool, hasOutcome);
  ModelHarness h;
  if (hasOutcome) h.model.setOutcome(makeOutcome({}));
  h.services.saveAnswers.push_back(QStringLiteral("never.csv"));

  h.model.copyList();
  h.model.exportCSV();

  QVERIFY(h.services.clipboardTexts.isEmpty());
  QVERIFY(h.services.suggestedNames.isEmpty());
  QVERIFY(h.services.writtenFiles.isEmpty());
  QVERIFY(!h.model.hasBanner());
}

void ScanModelResultsTests::exportSuggestsTodaysUtcDate_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QString>("expected");
  QTest::newRow("a day in UTC") << QDateTime(QDate(2026, 9, 1), QTime(12, 0), QTimeZone::utc())
                                << "orvane-2026-09-01.csv";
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
  h.model.setOutcome(resultsOutcome());
  h.model.setNow([now] { return now; });
  h.model.exportCSV();
  QCOMPARE(h.services.suggestedNames, QStringList{expected});
}

void ScanModelResultsTests::exportWritesTheCsvOfEveryPlugin() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  ExportHarness h;
  const ScanOutcome outcome = resultsOutcome();
  h.model.setOutcome(outcome);
  h.model.setSliceRawValue(QStringLiteral("Lost"));
  h.model.setSearchText(QStringLiteral("alpha"));
  const QString target = folder.filePath(QStringLiteral("plugins list.csv"));
  h.services.fake.saveAnswers.push_back(target);

  h.model.exportCSV();

  QFile written(target);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), QByteArray::fromStdString(Report::csv(outcome.plugins)));
  QCOMPARE(h.model.bannerKind(), QStringLiteral("success"));
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("Exported"));
  QCOMPARE(h.model.bannerMessage(), QStringLiteral("Saved plugins list.csv."));
  QCOMPARE(h.model.bannerActionTitle(), QStringLiteral("Reveal"));
  QVERIFY(h.model.bannerHasAction());

  // Reveal shows the file and leaves the banner on show.
  const QString id = h.model.bannerId();
  h.model.runBannerAction();
  QCOMPARE(h.services.fake.revealedFiles, QStringList{target});
  QCOMPARE(h.model.bannerId(), id);
}

void ScanModelResultsTests::exportCancelledDoesNothing() {
  ExportHarness h;
  h.model.setOutcome(resultsOutcome());
  h.model.exportCSV();
  QCOMPARE(h.services.fake.suggestedNames.size(), 1);
  QVERIFY(!h.model.hasBanner());
}

void ScanModelResultsTests::exportToAnUnwritablePlaceSaysWhy_data() {
  QTest::addColumn<QString>("relativeTarget");
  QTest::newRow("inside a folder that does not exist") << "missing/list.csv";
  QTest::newRow("inside a regular file") << "plain-file/list.csv";
}

void ScanModelResultsTests::exportToAnUnwritablePlaceSaysWhy() {
  QFETCH(QString, relativeTarget);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QFile plain(folder.filePath(QStringLiteral("plain-file")));
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString target = folder.filePath(relativeTarget);
  // What the platform says about this target.
  const std::optional<QString> expected = QtDesktopServices().writeFileAtomically(target, QByteArray("x"));
  QVERIFY(expected.has_value());
  QVERIFY(!expected->isEmpty());

  ExportHarness h;
  h.model.setOutcome(resultsOutcome());
  h.services.fake.saveAnswers.push_back(target);
  h.model.exportCSV();

  QCOMPARE(h.model.bannerKind(), QStringLiteral("warning"));
  QCOMPARE(h.model.bannerTitle(), QStringLiteral("Could not save the CSV"));
  QCOMPARE(h.model.bannerMessage(), *expected);
  QVERIFY(!h.model.bannerHasAction());
  QVERIFY(!QFile::exists(target));
}

void ScanModelResultsTests::copyPathAndReveal() {
  ModelHarness h;
  h.model.copyPath(QStringLiteral("/Plugins/Alpha.vst"));
  h.model.revealPath(QStringLiteral("/Plugins/Alpha.vst"));
  QCOMPARE(h.services.clipboardTexts, QStringList{"/Plugins/Alpha.vst"});
  QCOMPARE(h.services.revealedFiles, QStringList{"/Plugins/Alpha.vst"});
}

QTEST_MAIN(ScanModelResultsTests)
#include "ScanModelResultsTests.moc"
