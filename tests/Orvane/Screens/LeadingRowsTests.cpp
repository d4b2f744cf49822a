/*
 * Drives a proxy model that passes on the first rows of its source, up to a limit. One test walks
 * a single proxy through limit changes, then inserts, removals and a reset in the source, and at
 * last the loss of the source. The steps build on each other, so their order matters.
 */
#include "Screens/LeadingRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

using orvane::LeadingRows;

namespace {

QStringList shown(const LeadingRows& rows) {
  QStringList texts;
  for (int row = 0; row < rows.rowCount(); ++row) texts << rows.data(rows.index(row, 0)).toString();
  return texts;
}

} // namespace

class LeadingRowsTests : public QObject {
  Q_OBJECT

private slots:
  void keepsTheFirstRowsWhateverHappensToTheSource();
};

void LeadingRowsTests::keepsTheFirstRowsWhateverHappensToTheSource() {
  QStringListModel source({"a", "b", "c", "d"});
  LeadingRows rows;
  // Checks the proxy's model signals and indexes after each change and reports a breach as a test
  // failure.
  QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy limitChanged(&rows, &LeadingRows::limitChanged);
  rows.setSourceModel(&source);
  QCOMPARE(rows.rowCount(), 0);

  rows.setLimit(3);
  QCOMPARE(shown(rows), (QStringList{"a", "b", "c"}));
  rows.setLimit(3);
  rows.setLimit(-1);
  QCOMPARE(rows.limit(), 0);
  // Four calls give two signals: 0 to 3 and 3 to 0. The repeated 3 changes nothing, and -1 is
  // clamped to 0.
  QCOMPARE(limitChanged.count(), 2);
  rows.setLimit(3);

  // Rows added or taken away at the front push the others along.
  source.insertRows(0, 1);
  source.setData(source.index(0), "new");
  QCOMPARE(shown(rows), (QStringList{"new", "a", "b"}));
  source.removeRows(0, 2);
  // With "new" and "a" gone, "d" moves up into the third place.
  QCOMPARE(shown(rows), (QStringList{"b", "c", "d"}));
  source.setStringList({"x"});
  QCOMPARE(shown(rows), QStringList{"x"});

  rows.setSourceModel(nullptr);
  QCOMPARE(rows.rowCount(), 0);
}

QTEST_GUILESS_MAIN(LeadingRowsTests)
#include "LeadingRowsTests.moc"
