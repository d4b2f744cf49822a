/*
 * Checks the texts the About view derives from a map of bundle values. The data-driven tests feed
 * one static AppInfo function each with present, absent, empty and non-string entries and compare
 * the text that comes back. The last two tests leave the tables: one reads the values built into
 * the program, the other injects values into an AppInfo object and then goes back to the bundled
 * ones.
 */
#include "Screens/AppInfo.h"

#include <QTest>
#include <QVariantMap>

namespace orvane {

// The fallbacks of the About view's values, one table per value.
class AppInfoTests : public QObject {
  Q_OBJECT

private slots:
  void versionText_data() {
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << QVariantMap{{"CFBundleShortVersionString", "1.4"}, {"CFBundleVersion", "212"}} << "1.4 (212)";
    // Each half falls back by itself, so a missing build leaves the version standing beside a
    // dash.
    QTest::newRow("noBuild") << QVariantMap{{"CFBundleShortVersionString", "1.4"}} << "1.4 (\u2014)";
    QTest::newRow("noVersion") << QVariantMap{{"CFBundleVersion", "212"}} << "\u2014 (212)";
    QTest::newRow("neither") << QVariantMap{} << "\u2014 (\u2014)";
    // QVariant could convert 1.4 and 212 to text. Expecting two dashes holds the function to
    // checking the type instead of converting.
    QTest::newRow("notStrings") << QVariantMap{{"CFBundleShortVersionString", 1.4}, {"CFBundleVersion", 212}}
                                << "\u2014 (\u2014)";
    // An empty string counts as present here, so both halves stay empty and " ()" remains. The
    // required system below differs: there an empty string gives the dash.
    QTest::newRow("emptyIsAString") << QVariantMap{{"CFBundleShortVersionString", ""}, {"CFBundleVersion", ""}} << " ()";
  }
  void versionText() {
    QFETCH(QVariantMap, values);
    QFETCH(QString, expected);
    QCOMPARE(AppInfo::versionText(values), expected);
  }

  void requiredSystemText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("asWritten") << QVariant("Linux \u00B7 Qt 6.4") << "Linux \u00B7 Qt 6.4";
    QTest::newRow("noVersionTrimming") << QVariant("Linux 6.0") << "Linux 6.0";
    QTest::newRow("empty") << QVariant("") << "\u2014";
    QTest::newRow("absent") << QVariant() << "\u2014";
    QTest::newRow("notString") << QVariant(26.0) << "\u2014";
  }
  void requiredSystemText() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // The macOS key beside it is not what the build is for.
    QVariantMap values{{"LSMinimumSystemVersion", "26.0"}};
    // An invalid QVariant marks the "absent" row, and its key is left out of the map altogether.
    // The result must then be the dash, not the "26.0" stored under the other key.
    if (value.isValid()) values.insert("OrvaneRequiredSystem", value);
    QCOMPARE(AppInfo::requiredSystemText(values), expected);
  }

  void releaseChannel_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beta") << QVariant("beta") << "beta";
    QTest::newRow("asWritten") << QVariant("Beta") << "Beta";
    QTest::newRow("release") << QVariant("release") << "";
    // Case is ignored only for recognising a release; "Beta" above keeps its capital.
    QTest::newRow("Release") << QVariant("Release") << "";
    QTest::newRow("RELEASE") << QVariant("RELEASE") << "";
    // The whole value has to match: a channel that merely begins with "release" is still shown.
    QTest::newRow("releaseCandidate") << QVariant("release-candidate") << "release-candidate";
    QTest::newRow("empty") << QVariant("") << "";
    QTest::newRow("absent") << QVariant() << "";
    // A plain conversion would show "true" as the channel.
    QTest::newRow("notString") << QVariant(true) << "";
  }
  void releaseChannel() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QVariantMap values;
    if (value.isValid()) values.insert("OrvaneReleaseChannel", value);
    QCOMPARE(AppInfo::releaseChannel(values), expected);
  }

  void rightsNotice_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QVariant("© 2026 Someone") << "© 2026 Someone";
    QTest::newRow("empty") << QVariant("") << "";
    QTest::newRow("absent") << QVariant() << "";
    // The number 2026 must give no notice, although it would convert to text.
    QTest::newRow("notString") << QVariant(2026) << "";
  }
  void rightsNotice() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QVariantMap values;
    if (value.isValid()) values.insert("NSHumanReadableCopyright", value);
    QCOMPARE(AppInfo::rightsNotice(values), expected);
  }

  // The build fills in all five keys, as strings.
  void bundledValuesHoldEveryKey() {
    const QVariantMap values = AppInfo::bundledValues();
    // The key doubles as the failure message, so a failing run names the first key without a
    // string.
    for (const char* key : {AppInfo::versionKey, AppInfo::buildKey, AppInfo::requiredSystemKey, AppInfo::releaseChannelKey,
                            AppInfo::rightsKey})
      QVERIFY2(AppInfo::stringValue(values, key).has_value(), key);
    // The system this build is for, from the build.
    QCOMPARE(AppInfo::requiredSystemText(values),
             QStringLiteral("Linux \u00B7 Qt ") + QString::number(QT_VERSION_MAJOR) + "." + QString::number(QT_VERSION_MINOR));
  }

  // Injected values win until the bundled ones are asked for again.
  void injectedValuesReplaceTheBundledOnes() {
    AppInfo info;
    // The injected map replaces the bundled one as a whole. It has no build, so the text ends in a
    // dash and not in the bundled build number.
    info.useValues({{"CFBundleShortVersionString", "9.9"}});
    QCOMPARE(info.versionText(), QStringLiteral("9.9 (\u2014)"));
    info.useBundledValues();
    // Compared with the static function's answer, so a new version number needs no change here.
    QCOMPARE(info.versionText(), AppInfo::versionText(AppInfo::bundledValues()));
  }
};

} // namespace orvane

QTEST_GUILESS_MAIN(orvane::AppInfoTests)

#include "AppInfoTests.moc"
