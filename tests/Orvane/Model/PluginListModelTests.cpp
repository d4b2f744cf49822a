/*
 * Checks the list model that presents scanned plugins row by row. The model is given a shared scan
 * outcome and a list of positions into it, and each row answers role queries from the plugin at
 * its position. A table test compares role values for plugins in different states, while others
 * cover role names, row order, the count signal and the joining of format names. One test drives
 * the model through the results object instead of setRows, with a model tester attached to catch
 * broken resets.
 */
#include "Support/ModelFixtures.h"
#include "Model/Results/PluginListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testing;

// Lets QTest columns carry these types through addColumn and QFETCH.
Q_DECLARE_METATYPE(orvane::Plugin)
Q_DECLARE_METATYPE(std::vector<orvane::PluginFormat>)

namespace {

std::shared_ptr<const ScanOutcome> sharedOutcome(std::vector<Plugin> plugins) {
  ScanOutcome outcome;
  outcome.plugins = std::move(plugins);
  return std::make_shared<const ScanOutcome>(std::move(outcome));
}

// Works on its own copy, so a plugin passed by name, like versionOnly below, is itself left
// without the siblings.
Plugin withSiblings(Plugin plugin, std::vector<Sibling> siblings) {
  plugin.siblings = std::move(siblings);
  return plugin;
}

} // namespace

class PluginListModelTests : public QObject {
  Q_OBJECT

private slots:
  void roles_data();
  void roles();
  void roleNames();
  void rowsFollowThePositionsGiven();
  void resetsPassTheModelTester();
  void alternativesText_data();
  void alternativesText();
};

void PluginListModelTests::roles_data() {
  QTest::addColumn<Plugin>("plugin");
  QTest::addColumn<QString>("archs");
  QTest::addColumn<QString>("alternatives");
  QTest::addColumn<QString>("metaLead");
  QTest::addColumn<QString>("metaNote");
  QTest::addColumn<bool>("isLost");
  QTest::addColumn<bool>("isCovered");
  QTest::addColumn<QString>("accessibleName");
  QTest::addColumn<QString>("accessibleDescription");

  // Vendor and version are joined in metaLead. There is no sibling, so this Intel-only plugin
  // counts as lost. The note starts with its own separator, ready to follow metaLead, while the
  // accessible description carries the same words without it.
  Plugin full = makePlugin("Alpha", PluginFormat::vst2, Verdict::intel, "Kilohearts");
  full.version = "1.2.3";
  QTest::newRow("a lost plugin with vendor and version")
      << full << "x86_64" << "" << "Kilohearts \u00B7 1.2.3"
      << " \u00B7 no native version installed \u2014 lost after macOS 27" << true << false
      << "Alpha, VST2, Kilohearts, 1.2.3, Intel only" << "no native version installed \u2014 lost after macOS 27";

  // Both a universal and a native sibling count as native alternatives, listed in sibling order,
  // and they turn lost into covered. With no vendor and no version, metaLead falls back to the
  // bundle name, Beta.vst.
  QTest::newRow("a covered plugin")
      << withSiblings(makePlugin("Beta", PluginFormat::vst2, Verdict::intel),
                      {{PluginFormat::vst3, Verdict::universal}, {PluginFormat::au, Verdict::native}})
      << "x86_64" << "VST3 and Audio Unit" << "Beta.vst"
      << " \u00B7 installed natively as VST3 and Audio Unit \u2014 nothing lost" << false << true
      << "Beta, VST2, Beta.vst, Intel only" << "installed natively as VST3 and Audio Unit \u2014 nothing lost";

  // A universal plugin is neither lost nor covered and has no note, although its VST3 sibling is
  // still listed as an alternative.
  Plugin versionOnly = makePlugin("Gamma", PluginFormat::au, Verdict::universal);
  versionOnly.version = "2.0";
  QTest::newRow("a fine plugin with a version only")
      << withSiblings(versionOnly, {{PluginFormat::vst3, Verdict::native}}) << "x86_64 + arm64" << "VST3"
      << "2.0" << "" << false << false << "Gamma, Audio Unit, 2.0, Universal" << "";

  // With no architectures, archs shows a dash instead of empty text. The plugin has no sibling,
  // yet an unreadable one does not count as lost, so the description holds only the problem.
  QTest::newRow("an unreadable plugin without architectures")
      << makePlugin("Broken", PluginFormat::clap, Verdict::unreadable) << "\u2014" << "" << "Broken.clap" << ""
      << false << false << "Broken, CLAP, Broken.clap, Unreadable" << "no Mach-O header";

  // The problem is added after the verdict note in the accessible description, but left out of
  // metaNote.
  Plugin troubled = makePlugin("Delta", PluginFormat::vst3, Verdict::legacy, "Delta Audio");
  troubled.problem = "no executable in Contents/MacOS";
  QTest::newRow("a lost plugin with a problem")
      << troubled << "i386" << "" << "Delta Audio"
      << " \u00B7 no native version installed \u2014 lost after macOS 27" << true << false
      << "Delta, VST3, Delta Audio, 32-bit"
      << "no native version installed \u2014 lost after macOS 27 \u00B7 no executable in Contents/MacOS";
}

void PluginListModelTests::roles() {
  QFETCH(Plugin, plugin);
  QFETCH(QString, archs);
  QFETCH(QString, alternatives);
  QFETCH(QString, metaLead);
  QFETCH(QString, metaNote);
  QFETCH(bool, isLost);
  QFETCH(bool, isCovered);
  QFETCH(QString, accessibleName);
  QFETCH(QString, accessibleDescription);

  PluginListModel list;
  list.setRows(sharedOutcome({plugin}), {0});
  const QModelIndex row = list.index(0);
  auto role = [&](int r) { return list.data(row, r); };

  QCOMPARE(role(Qt::DisplayRole).toString(), QString::fromStdString(plugin.name));
  QCOMPARE(role(PluginListModel::NameRole).toString(), QString::fromStdString(plugin.name));
  QCOMPARE(role(PluginListModel::VendorRole).toString(), QString::fromStdString(plugin.vendor.value_or("")));
  QCOMPARE(role(PluginListModel::VersionRole).toString(), QString::fromStdString(plugin.version.value_or("")));
  // fromUtf8 gets only a pointer here and reads up to the null, so raw values, labels and
  // explanations must be null-terminated.
  QCOMPARE(role(PluginListModel::FormatRole).toString(), QString::fromUtf8(rawValue(plugin.format).data()));
  QCOMPARE(role(PluginListModel::FormatLabelRole).toString(), QString::fromUtf8(label(plugin.format).data()));
  QCOMPARE(role(PluginListModel::VerdictRole).toString(), QString::fromUtf8(rawValue(plugin.verdict).data()));
  QCOMPARE(role(PluginListModel::VerdictLabelRole).toString(), QString::fromUtf8(label(plugin.verdict).data()));
  QCOMPARE(role(PluginListModel::VerdictExplanationRole).toString(),
           QString::fromUtf8(explanation(plugin.verdict).data()));
  QCOMPARE(role(PluginListModel::ArchsRole).toString(), archs);
  QCOMPARE(role(PluginListModel::NativeAlternativesRole).toString(), alternatives);
  QCOMPARE(role(PluginListModel::MetaLeadRole).toString(), metaLead);
  QCOMPARE(role(PluginListModel::MetaVerdictNoteRole).toString(), metaNote);
  QCOMPARE(role(PluginListModel::PathRole).toString(), QString::fromStdString(plugin.path));
  QCOMPARE(role(PluginListModel::BundleNameRole).toString(), QString::fromStdString(plugin.bundleName));
  QCOMPARE(role(PluginListModel::ProblemRole).toString(), QString::fromStdString(plugin.problem.value_or("")));
  QCOMPARE(role(PluginListModel::IsAffectedRole).toBool(), isAffected(plugin.verdict));
  QCOMPARE(role(PluginListModel::IsLostRole).toBool(), isLost);
  QCOMPARE(role(PluginListModel::IsCoveredRole).toBool(), isCovered);
  QCOMPARE(role(PluginListModel::AccessibleNameRole).toString(), accessibleName);
  QCOMPARE(role(PluginListModel::AccessibleDescriptionRole).toString(), accessibleDescription);
  // A role number outside the model's own set yields an invalid QVariant.
  QVERIFY(!role(Qt::UserRole + 500).isValid());
}

// Checking that every name is present and that the sizes match also rules out extra roles,
// including the base class's default ones. A new role has to be added to this list.
void PluginListModelTests::roleNames() {
  PluginListModel list;
  const QHash<int, QByteArray> names = list.roleNames();
  const QList<QByteArray> expected{"name",       "vendor",   "version",    "format",          "formatLabel",
                                   "verdict",    "verdictLabel", "verdictExplanation", "archs", "nativeAlternatives",
                                   "metaLead",   "metaVerdictNote", "path", "bundleName", "problem",
                                   "isAffected", "isLost",   "isCovered", "metaProblem", "metaLine",
                                   "accessibleName", "accessibleDescription"};
  for (const QByteArray& name : expected) QVERIFY2(names.values().contains(name), name.constData());
  QCOMPARE(names.size(), expected.size());
}

// Rows take the order of the positions: {2, 0} over A, B, C gives C, then A. Lookups are bounded
// by the rows, so plugin(2) is null although the outcome has a third plugin.
void PluginListModelTests::rowsFollowThePositionsGiven() {
  PluginListModel list;
  QSignalSpy count(&list, &PluginListModel::countChanged);
  auto outcome = sharedOutcome(pluginsFromShorthands({"A:VST2:intel", "B:VST3:native", "C:AU:universal"}));
  list.setRows(outcome, {2, 0});
  QCOMPARE(list.rowCount(), 2);
  QCOMPARE(list.property("count").toInt(), 2);
  QCOMPARE(count.count(), 1);
  QCOMPARE(list.data(list.index(0), PluginListModel::NameRole).toString(), QStringLiteral("C"));
  QCOMPARE(list.data(list.index(1), PluginListModel::NameRole).toString(), QStringLiteral("A"));
  QVERIFY(list.plugin(2) == nullptr);
  QVERIFY(list.plugin(-1) == nullptr);

  list.setRows(outcome, {1, 2});
  QCOMPARE(count.count(), 1); // same count, no signal
  // A null outcome gives no rows even though a position is passed, and going from two rows to none
  // sends the second signal.
  list.setRows(nullptr, {0});
  QCOMPARE(list.rowCount(), 0);
  QCOMPARE(count.count(), 2);
}

void PluginListModelTests::resetsPassTheModelTester() {
  ModelHarness h;
  // Attached once, before any change, so the tester watches the same model through the steps
  // below, from filling and filtering to emptying. In QtTest mode a broken model rule fails this
  // test.
  QAbstractItemModelTester tester(h.model.results()->visiblePluginModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  h.model.results()->setOutcome(makeOutcome(pluginsFromShorthands({"A:VST2:intel", "B:VST2:intel", "B:VST3:universal"})));
  h.model.results()->setSliceRawValue(QStringLiteral("All"));
  h.model.results()->setSearchText(QStringLiteral("b"));
  h.model.results()->setFormatRawValue(QStringLiteral("VST3"));
  h.model.results()->setOutcome(makeOutcome({}));
  h.model.results()->setSearchText(QString());
  QCOMPARE(h.model.results()->visiblePluginModel()->rowCount(), 0);
}

// Commas separate the names up to the last pair, which is joined by "and" with no comma before it.
// Order and repeats stay as given.
void PluginListModelTests::alternativesText_data() {
  QTest::addColumn<std::vector<PluginFormat>>("formats");
  QTest::addColumn<QString>("expected");
  QTest::newRow("none") << std::vector<PluginFormat>{} << "";
  QTest::newRow("one") << std::vector<PluginFormat>{PluginFormat::au} << "Audio Unit";
  QTest::newRow("two") << std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3} << "VST2 and VST3";
  QTest::newRow("three") << std::vector<PluginFormat>{PluginFormat::vst2, PluginFormat::vst3, PluginFormat::au}
                         << "VST2, VST3 and Audio Unit";
  QTest::newRow("duplicates are kept") << std::vector<PluginFormat>{PluginFormat::vst3, PluginFormat::vst3}
                                       << "VST3 and VST3";
}

void PluginListModelTests::alternativesText() {
  QFETCH(std::vector<PluginFormat>, formats);
  QFETCH(QString, expected);
  QCOMPARE(PluginListModel::alternativesText(formats), expected);
}

// The test class is declared in a .cpp, so its moc output has to be included below, or the class
// would not link.
QTEST_MAIN(PluginListModelTests)
#include "PluginListModelTests.moc"
