/*
 * Checks how DisplayNumber turns integers and durations into text. Each _data slot builds a table
 * of inputs and expected strings, and QTest runs the slot of the same name once for every row. The
 * integer rows change the default locale, so init and cleanup put the system locale back around
 * each row.
 */
#include "Model/Results/DisplayNumber.h"

#include <QLocale>
#include <QTest>

#include <limits>

class DisplayNumberTests : public QObject {
  Q_OBJECT

private slots:
  void init() { QLocale::setDefault(QLocale::system()); }
  void cleanup() { QLocale::setDefault(QLocale::system()); }

  void integerGroupsDigitsByLocale_data();
  void integerGroupsDigitsByLocale();
  void duration_data();
  void duration();
};

void DisplayNumberTests::integerGroupsDigitsByLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<qint64>("value");
  QTest::addColumn<QString>("expected");

  QTest::newRow("zero") << "en_US" << qint64(0) << "0";
  QTest::newRow("999, no group yet") << "en_US" << qint64(999) << "999";
  QTest::newRow("1000, first group") << "en_US" << qint64(1000) << "1,000";
  QTest::newRow("millions") << "en_US" << qint64(1234567) << "1,234,567";
  QTest::newRow("negative") << "en_US" << qint64(-1234567) << "-1,234,567";
  QTest::newRow("largest") << "en_US" << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
  QTest::newRow("German dots") << "de_DE" << qint64(1234567) << "1.234.567";
  // The separator is U+2019, not an ASCII apostrophe, and the French one below is U+202F, not a
  // plain space.
  QTest::newRow("Swiss apostrophes") << "de_CH" << qint64(1234567) << QString::fromUtf8("1\u2019234\u2019567");
  QTest::newRow("French narrow spaces") << "fr_FR" << qint64(1234567) << QString::fromUtf8("1\u202F234\u202F567");
  // The last three digits form one group and the rest go in pairs: 12, 34, 567.
  QTest::newRow("Indian lakhs") << "hi_IN" << qint64(1234567) << "12,34,567";
}

void DisplayNumberTests::integerGroupsDigitsByLocale() {
  QFETCH(QString, locale);
  QFETCH(qint64, value);
  QFETCH(QString, expected);
  QLocale::setDefault(QLocale(locale));
  QCOMPARE(orvane::DisplayNumber::integer(value), expected);
}

void DisplayNumberTests::duration_data() {
  QTest::addColumn<double>("seconds");
  QTest::addColumn<QString>("expected");

  QTest::newRow("zero") << 0.0 << "0.0s";
  QTest::newRow("rounds down") << 12.34 << "12.3s";
  QTest::newRow("rounds up") << 12.36 << "12.4s";
  // 0.25 has an exact binary value, so it is a true tie and goes to the even digit 2. 0.35 is
  // stored slightly low and is no tie.
  QTest::newRow("exact half goes to even, as printf does") << 0.25 << "0.2s";
  QTest::newRow("0.35 is just below the half") << 0.35 << "0.3s";
  QTest::newRow("59.94") << 59.94 << "59.9s";
  // The unit is chosen from the unrounded value: 59.96 is under 60, so it keeps the seconds form.
  QTest::newRow("59.96 rounds to 60.0s, still below a minute") << 59.96 << "60.0s";
  QTest::newRow("60 is a minute") << 60.0 << "1m 0s";
  QTest::newRow("fraction dropped, not rounded") << 60.9 << "1m 0s";
  QTest::newRow("119.99") << 119.99 << "1m 59s";
  QTest::newRow("seconds not padded") << 125.7 << "2m 5s";
  QTest::newRow("an hour stays in minutes") << 3725.0 << "62m 5s";
}

void DisplayNumberTests::duration() {
  QFETCH(double, seconds);
  QFETCH(QString, expected);
  QCOMPARE(orvane::DisplayNumber::duration(seconds), expected);
}

QTEST_GUILESS_MAIN(DisplayNumberTests)
#include "DisplayNumberTests.moc"
